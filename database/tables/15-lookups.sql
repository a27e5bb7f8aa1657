-- Fixed lists: the programs know their ids, and the windows show their names.

-- Incoming, outgoing, internal.
CREATE TABLE [call_direction] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- How far a call went: local, long-distance, mobile and so on.
CREATE TABLE [call_category] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- What was special about a call; an ordinary one has no type.
CREATE TABLE [call_type] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- Whether a call was processed without errors.
CREATE TABLE [call_status] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- The time band that chose a call's tariff.
CREATE TABLE [charge_period] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- What is still to be done about a call.
CREATE TABLE [processing] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- The relative periods of the filters.
CREATE TABLE [period] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- The months of the filters.
CREATE TABLE [month] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- Kinds of a contact's numbers.
CREATE TABLE [phone_type] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- Kinds of exchanges.
CREATE TABLE [device_type] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- Where a telephony call came from.
CREATE TABLE [tapi_call_origin] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- Why a telephony call reached its line.
CREATE TABLE [tapi_call_reason] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);
