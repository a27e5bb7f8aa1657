#pragma once

#include <QString>

#include <span>

// The people and lines of the demonstration office in Moscow. Every name and number is made up.
namespace velmora::demo {

/// The office's exchange, which every new database has.
inline constexpr int OfficeDeviceId = 1;

struct Employee
{
    QString ext;
    QString name;
    QString department;
    /// How often the employee is on the phone, against the others.
    int activity;
    /// For calls from another desk; empty for none.
    QString accountCode;
    QString mobileNumber;
};

struct PhoneNumber
{
    QString country;
    QString city;
    QString subscriber;

    /// As it is dialled from the office, and as the exchange shows a caller.
    QString Dialled() const { return (country == "7" ? "8" : "810" + country) + city + subscriber; }
};

struct Contact
{
    QString name;
    QString jobTitle;
    QString company;
    QString category;
    PhoneNumber number;
};

struct Company
{
    QString name;
    QString country;
    QString city;
    QString web;
};

struct Trunk
{
    QString name;
    QString linePhoneNumber;
    /// A line of the internet carrier, over which calls abroad go.
    bool isVoip;
};

std::span<const Employee> Employees();
std::span<const Contact> Contacts();
std::span<const Company> Companies();
std::span<const Trunk> Trunks();

} // namespace velmora::demo
