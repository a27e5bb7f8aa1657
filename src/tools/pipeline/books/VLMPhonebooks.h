#pragma once

#include <QString>

namespace velmora {

/// The contacts, asked from the database call by call.
class VLMPhonebooks
{
public:
    /// The first contact with this full number; 0 for none, and when the database can't answer.
    int FindPhonebookId(const QString& number) const;
};

} // namespace velmora
