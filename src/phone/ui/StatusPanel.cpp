#include "phone/ui/StatusPanel.h"

#include "common/Clock.h"
#include "phone/ClientSettings.h"

#include <QDate>
#include <QPainter>

namespace velmora::phone {
namespace {

constexpr QColor Background(125, 149, 127);
constexpr int PanelHeight = 96;
constexpr int Margin = 10;
/// Where the texts of a call begin, unless the own extension is longer.
constexpr int CallIndent = 90;
/// The baselines of the three lines.
constexpr int TopLine = 24;
constexpr int MiddleLine = 54;
constexpr int BottomLine = 84;

/// In pixels.
enum class FontSize
{
    Small = 14,
    Medium = 16,
    Large = 22,
};

/// Writes one line from both ends; what comes from the left is cut short before it meets what stands on the right.
class LineWriter
{
public:
    LineWriter(QPainter& painter, int baseline, int left = Margin)
        : m_painter(painter)
        , m_baseline(baseline)
        , m_left(left)
        , m_right(painter.window().width() - Margin)
    {}

    void FromRight(FontSize size, const QString& text)
    {
        m_right -= Use(size).horizontalAdvance(text);
        m_painter.drawText(m_right, m_baseline, text);
        m_right -= Margin;
    }

    void FromLeft(FontSize size, const QString& text)
    {
        const QFontMetrics metrics = Use(size);
        m_painter.drawText(m_left, m_baseline, metrics.elidedText(text, Qt::ElideRight, m_right - m_left));
        m_left += metrics.horizontalAdvance(text) + 2 * Margin;
    }

    void SkipTo(int left) { m_left = std::max(m_left, left); }

private:
    QFontMetrics Use(FontSize size)
    {
        QFont font("Arial");
        font.setPixelSize(static_cast<int>(size));
        font.setBold(size == FontSize::Large);
        m_painter.setFont(font);
        return m_painter.fontMetrics();
    }

    QPainter& m_painter;
    int m_baseline;
    int m_left;
    int m_right;
};

} // namespace

CStatusPanel::CStatusPanel(const ClientSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setFixedHeight(PanelHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStatusPanel::Update(const CallPtr& call, bool linkUp)
{
    const DateTime serverTime = m_settings.GetServerTime();
    const DateTime clock = m_settings.Options().timeSource == TimeSource::Server ? serverTime : Clock::Now();
    Display display{.look = linkUp ? Look::Idle : Look::Offline,
                    .ownExt = m_settings.Options().ownExt,
                    .date = QLocale().toString(ToQDate(clock), "ddd dd MMM yyyy"),
                    .time = FormatTime(TimeOfDayOf(clock))};

    if (linkUp && call && call->GetState() != CallState::Idle && !call->IsEnded())
    {
        display.look = Look::Call;
        display.state = call->GetStateText();
        if (call->GetState() == CallState::InProgress || call->GetState() == CallState::Offering)
            display.state += "   " + call->GetRingTimeText(serverTime);
        display.number = call->GetNumberText();
        display.location = call->GetLocation();
        display.contact = call->GetContactName();
        display.talkTime = call->GetTalkTimeText(serverTime);
    }

    if (std::exchange(m_display, display) != display)
        update();
}

void CStatusPanel::paintEvent(QPaintEvent* /*event*/)
{
    using enum FontSize;

    QPainter painter(this);
    painter.fillRect(rect(), Background);
    painter.setPen(Qt::black);

    LineWriter top(painter, TopLine);
    LineWriter middle(painter, MiddleLine, CallIndent);
    top.FromLeft(Large, m_display.ownExt);
    if (m_display.look != Look::Call)
    {
        top.FromRight(Small, m_display.date);
        middle.FromRight(Large, m_display.time);
        if (m_display.look == Look::Offline)
            middle.FromLeft(Large, "Нет связи с сервером");
        return;
    }

    top.FromRight(Small, m_display.time);
    top.FromRight(Small, m_display.date);
    top.SkipTo(CallIndent);
    top.FromLeft(Small, m_display.state);
    middle.FromRight(Large, m_display.talkTime);
    middle.FromLeft(Large, m_display.number);
    middle.FromLeft(Medium, m_display.location);
    LineWriter(painter, BottomLine, CallIndent).FromLeft(Large, m_display.contact);
}

} // namespace velmora::phone
