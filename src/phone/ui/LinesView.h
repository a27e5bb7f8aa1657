#pragma once

#include <QSplitter>

namespace velmora::phone {

class CallCenter;
class LinesList;

/// The page "Линии": what happens on the extensions, and below them on the trunks.
class CLinesView : public QSplitter
{
    Q_OBJECT

public:
    CLinesView(CallCenter& callCenter, QWidget* parent);

    void Refresh();

private:
    LinesList* m_extensions;
    LinesList* m_trunks;
};

} // namespace velmora::phone
