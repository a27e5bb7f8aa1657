#pragma once

#include <QMdiArea>

#include <map>

namespace velmora::desk {

class IDocumentFrame;
class IDocumentHost;
struct OpenDocumentRequest;

inline constexpr const char* CallsCaption = "Звонки";
inline constexpr const char* JournalCaption = "Журнал операций";

/// The tabs of the open documents, one for each caption.
class DocumentArea : public QMdiArea
{
    Q_OBJECT

public:
    DocumentArea(IDocumentHost& host, QWidget* parent);

    /// As IDocumentHost::OpenDocument.
    void Open(const QString& caption, const OpenDocumentRequest& request);
    /// Null when there is none.
    IDocumentFrame* Find(const QString& caption) const;
    IDocumentFrame* ActiveDocument() const;

private:
    IDocumentFrame* Create(const QString& caption);

    IDocumentHost& m_host;
    std::map<QString, IDocumentFrame*> m_documents;
};

} // namespace velmora::desk
