#include "FarEnds.h"
#include "SourceRig.h"
#include "common/CodePage.h"
#include "support/FakeClock.h"
#include "tools/pipeline/sources/VLMComDataSource.h"

#include <termios.h>

#include <future>

namespace velmora::test {
namespace {

using testing::ElementsAre;

using SerialSource = SourceRig<VLMComDataSource>;

TEST_F(SerialSource, ReadsOemTextUntilItIsStoppedOrUnplugged)
{
    PseudoTerminal terminal;
    MakeSource(ComSettings{
        .portName = terminal.PortName(), .baudRate = 115200, .stopBits = ComSettings::StopBits::OneAndHalf});
    ASSERT_TRUE(source->Start());
    termios line{};
    ::tcgetattr(terminal.Descriptor(), &line);
    EXPECT_EQ(::cfgetispeed(&line), speed_t(B115200));
    EXPECT_TRUE(line.c_cflag & CSTOPB);

    terminal.Send(ToOem(u"первая\r\nвто"));
    ASSERT_TRUE(Flushes(1));
    terminal.Send(ToOem(u"рая\r\n"));
    ASSERT_TRUE(Flushes(2));
    source->Stop();
    ASSERT_TRUE(EndsAs(WorkThreadStatus::Finished));
    EXPECT_THAT(out.RawStrings(), ElementsAre("первая", "вторая"));
    EXPECT_THAT(log.Lines(), testing::IsEmpty());

    ASSERT_TRUE(source->Start());
    terminal.Unplug();
    ASSERT_TRUE(EndsAs(WorkThreadStatus::Broken));
    EXPECT_FALSE(source->Start());
    EXPECT_EQ(source->Status(), WorkThreadStatus::Broken);

    const QStringList messages = log.Lines();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], "ComDataSource: Ошибка чтения данных из СОМ-порта: устройство отключено");
    EXPECT_TRUE(messages[2].startsWith("ComDataSource: Ошибка открытия СОМ-порта: ")) << messages[2];
}

TEST_F(SerialSource, AStopReadsAllThatThePortHasReceivedThoughItReadsALittleAtATime)
{
    PseudoTerminal terminal;
    MakeSource(ComSettings{.portName = terminal.PortName(), .baudRate = 115200});
    std::promise<void> gate;
    out.onCall = [opened = gate.get_future().share()](const VLMCall& call) {
        if (call.rawString == "line 0000000000")
            opened.wait();
    };
    ASSERT_TRUE(source->Start());

    // Three times what the source reads at once, sent before it has taken the first line.
    QByteArray lines;
    for (int number = 0; number < 192; ++number)
        lines += "line " + QByteArray::number(number).rightJustified(10, '0') + "\r\n";
    terminal.Send(lines);
    ASSERT_TRUE(WaitUntil([&] { return !out.Calls().empty(); }));
    source->Stop();
    gate.set_value();

    ASSERT_TRUE(EndsAs(WorkThreadStatus::Finished));
    ASSERT_EQ(out.Calls().size(), 192U);
    EXPECT_EQ(out.RawStrings().back(), "line 0000000191");
}

TEST_F(SerialSource, AStopReadsOnForAsLongAsItsLimitAndCountsWhatThePortStillHeld)
{
    FakeClock clock;
    QByteArray lines;
    for (int number = 0; number < 192; ++number)
        lines += "line " + QByteArray::number(number).rightJustified(10, '0') + "\r\n";

    for (const bool outlasts : {false, true})
    {
        SCOPED_TRACE(outlasts);
        PseudoTerminal terminal;
        MakeSource(ComSettings{.portName = terminal.PortName(), .baudRate = 115200});
        std::promise<void> first;
        std::promise<void> later;
        CallRecorder node;
        node.onCall = [first = first.get_future().share(), later = later.get_future().share()](const VLMCall& call) {
            if (call.rawString == "line 0000000000")
                first.wait();
            if (call.rawString == "line 0000000100")
                later.wait();
        };
        source->AddChildProcessor(node);
        ASSERT_TRUE(source->Start());
        terminal.Send(lines);
        ASSERT_TRUE(WaitUntil([&] { return !node.Calls().empty(); }));
        source->Stop();

        if (outlasts)
        {
            clock.Advance(VLMComDataSource::DrainLimit);
            first.set_value();
            later.set_value();
            ASSERT_TRUE(EndsAs(WorkThreadStatus::Finished));
            EXPECT_LT(node.Calls().size(), 100U) << "the first block alone";
            EXPECT_EQ(std::ssize(node.Calls()) + source->LinesLeftUnread(), 192);
            EXPECT_THAT(log.Lines(), ElementsAre(QString("ComDataSource: Остановка не дождалась конца данных: не "
                                                         "прочитано строк: %1. Они не сохранены и не записаны в файл "
                                                         "дня.")
                                                     .arg(source->LinesLeftUnread())));
        }
        else
        {
            // Well into the stop, in a later block.
            first.set_value();
            ASSERT_TRUE(WaitUntil([&] { return node.Calls().size() == 101; }));
            clock.Advance(2s);
            later.set_value();
            ASSERT_TRUE(EndsAs(WorkThreadStatus::Finished));
            EXPECT_EQ(node.Calls().size(), 192U);
            EXPECT_EQ(source->LinesLeftUnread(), 0);
            EXPECT_THAT(log.Lines(), testing::IsEmpty());
        }
        source.reset();
    }
}

TEST_F(SerialSource, SaysThatNoPortIsNamed)
{
    MakeSource(ComSettings{});
    EXPECT_FALSE(source->Start());
    EXPECT_THAT(log.Lines(), ElementsAre("ComDataSource: Ошибка открытия СОМ-порта: порт не указан"));
}

TEST_F(SerialSource, OpensAPseudoTerminalWithAnyFraming)
{
    PseudoTerminal terminal;
    MakeSource(
        ComSettings{terminal.PortName(), 14400, ComSettings::Parity::Even, ComSettings::StopBits::One, 7, true, true});
    ASSERT_TRUE(source->Start()) << log.Lines().join('\n');

    terminal.Send("record\r");
    EXPECT_TRUE(Flushes(1));
    source->StopAndWait();
}

} // namespace
} // namespace velmora::test
