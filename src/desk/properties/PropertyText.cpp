#include "desk/properties/PropertyText.h"

namespace velmora::desk {

void PropertyText::AppendField(const QString& label, const QString& value)
{
    AppendText(label, Style::Label);
    AppendText(value, Style::Value);
    AppendNewLine();
}

} // namespace velmora::desk
