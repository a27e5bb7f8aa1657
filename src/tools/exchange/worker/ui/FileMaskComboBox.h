#pragma once

#include <QComboBox>

namespace velmora {

/// A choice among the files of a folder, shown without their extensions.
class FileMaskComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    /// Lists the files that match a mask such as "*.ini", in name order, and selects the first.
    void Fill(const QString& folder, const QString& mask);
};

} // namespace velmora
