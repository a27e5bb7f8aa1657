#pragma once

#include "support/Printers.h"
#include "support/Support.h"
#include "support/TestInstallation.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/core/VLMObjectManager.h"
#include "tools/pipeline/parsers/VLMSmdrParser.h"

#include <gmock/gmock.h>

namespace velmora::test {

/// "comment", "error", "partial", or for a call its start, direction, type, ext, trunk, number, ring and duration.
inline QString Summary(const VLMCall& call)
{
    if (!call.IsData())
        return QStringList{"", "comment", "", "error", "partial"}.at(int(call.type));
    return QStringList{FormatDate(call.start) + ' ' + FormatTime(call.Time()),
                       QStringList{"?", "in", "out", "int"}.at(int(call.direction)),
                       QString::number(int(call.callType)),
                       call.ext,
                       call.trunk,
                       call.dialNumber,
                       QString::number(call.ring.count()),
                       QString::number(call.duration.count())}
        .join('|');
}

/// A parser of the first device between a test and a recording node.
class ParserRig : public testing::Test
{
protected:
    void UseShippedTemplate(const QString& vendor, const QString& model, const QString& version = {})
    {
        device.vendorName = vendor;
        device.modelName = model;
        device.version = version;
        parser.emplace(VLMObjectManager{log, device});
        parser->AddChildProcessor(out);
    }
    void UseTemplate(const QByteArray& text)
    {
        WriteFile(installation.DataDir() + "config/Test/Test.ini", text);
        UseShippedTemplate("Test", "Test");
    }

    /// The summaries of what the lines made the parser pass on.
    QStringList Feed(const QStringList& lines, ConnectionType connection = ConnectionType::File)
    {
        const std::size_t before = out.Calls().size();
        for (const QString& line : lines)
        {
            VLMCall call{.rawString = line, .device = &device, .connectionType = connection};
            parser->ProcessCall(call);
        }
        QStringList summaries;
        for (const VLMCall& call : out.Calls())
            summaries.append(Summary(call));
        return summaries.mid(qsizetype(before));
    }

    TestInstallation installation;
    VLMDevice device{.id = 1};
    RecordingLog log;
    CallRecorder out;
    std::optional<CVLMSmdrParser> parser;
};

} // namespace velmora::test
