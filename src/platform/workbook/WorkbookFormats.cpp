#include "platform/workbook/WorkbookFormats.h"

#include <QByteArray>

#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace velmora {

WorkbookFormatError DamagedWorkbook()
{
    return {QStringLiteral("файл повреждён")};
}

void GObjectRelease::operator()(void* object) const
{
    if (object)
        g_object_unref(object);
}

GsfInputPtr OpenGsfFile(const QString& path)
{
    static std::once_flag initialised;
    std::call_once(initialised, gsf_init);

    GError* error = nullptr;
    GsfInputPtr input(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    if (!input)
    {
        const QString reason = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
        throw WorkbookFormatError{reason};
    }
    return input;
}

QByteArray ReadGsfInput(GsfInput* input)
{
    const gsf_off_t size = gsf_input_size(input);
    if (size < 0 || size > 512 * 1024 * 1024)
        throw DamagedWorkbook();
    QByteArray content(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(input, size_t(size), reinterpret_cast<guint8*>(content.data())))
        throw DamagedWorkbook();
    return content;
}

bool IsDateFormat(int formatId, QStringView code)
{
    // The built-in formats that show dates and times, also those of the East Asian versions.
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
        (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58))
        return true;
    if (formatId < 164 && code.isEmpty())
        return false;

    // The part for positive numbers, without quoted text, escaped characters, fills, paddings and colours.
    for (qsizetype i = 0; i < code.size(); ++i)
    {
        const QChar c = code[i].toLower();
        if (c == u';')
            return false;
        if (c == u'"')
        {
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                return false;
        }
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[')
        {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                return false;
            // [h], [mm], [ss]: elapsed time.
            const QStringView inside = code.sliced(i + 1, end - i - 1);
            if (!inside.isEmpty() && inside.toString().toLower().count(inside[0].toLower()) == inside.size() &&
                QStringView(u"hms").contains(inside[0].toLower()))
                return true;
            i = end;
        }
        else if (c == u'g' && code.sliced(i).startsWith(u"general", Qt::CaseInsensitive))
            i += 6;
        else if (QStringView(u"dmyhs").contains(c))
            return true;
    }
    return false;
}

} // namespace velmora
