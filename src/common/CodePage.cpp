#include "common/CodePage.h"

#include "common/Exception.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <vector>

namespace velmora {

namespace {

/// A one-byte code page as two tables, filled by Qt's decoder: they have no state and cost nothing to share.
class CodePage
{
public:
    explicit CodePage(const char* name)
        : m_bytes(0x10000, '?')
    {
        QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            throw VLMCommonException(QString("В системе нет кодовой страницы %1").arg(name));

        for (std::size_t code = 0; code < m_characters.size(); ++code)
        {
            const auto byte = static_cast<char>(code);
            // Some decoders exchange control characters of the lower half, which is ASCII to every exchange.
            const QString text = code < 0x80 ? QString(QChar(byte)) : decoder.decode(QByteArrayView(&byte, 1));
            m_characters[code] = text.front();
            m_bytes[text.front().unicode()] = byte;
        }
    }

    QString Decode(QByteArrayView bytes) const
    {
        QString text(bytes.size(), Qt::Uninitialized);
        std::ranges::transform(bytes, text.data(),
                               [this](char byte) { return m_characters[static_cast<uchar>(byte)]; });
        return text;
    }

    QByteArray Encode(QStringView text) const
    {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        std::ranges::transform(text, bytes.data(), [this](QChar letter) { return m_bytes[letter.unicode()]; });
        return bytes;
    }

    bool Has(QChar letter) const { return letter == u'?' || m_bytes[letter.unicode()] != '?'; }

private:
    std::array<QChar, 256> m_characters;
    std::vector<char> m_bytes;
};

const CodePage& Ansi()
{
    static const CodePage page("windows-1251");
    return page;
}

const CodePage& Oem()
{
    static const CodePage page("IBM866");
    return page;
}

} // namespace

QString FromAnsi(QByteArrayView bytes)
{
    return Ansi().Decode(bytes);
}

QString FromOem(QByteArrayView bytes)
{
    return Oem().Decode(bytes);
}

QByteArray ToAnsi(QStringView text)
{
    return Ansi().Encode(text);
}

QByteArray ToOem(QStringView text)
{
    return Oem().Encode(text);
}

bool FitsAnsi(QStringView text)
{
    return std::ranges::all_of(text, [&page = Ansi()](QChar letter) { return page.Has(letter); });
}

} // namespace velmora
