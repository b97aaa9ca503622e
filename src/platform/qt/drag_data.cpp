/*
 * Translates between Qt's drag types and the model's drag objects and DO_* operations, keeping no
 * state between calls. Dragged data is examined for URLs first and then for text, with a
 * placeholder object for everything else. The answer to a drag is limited to the actions its
 * source offers.
 */
#include "platform/qt/drag_data.h"

#include "platform/pm/drag.h"
#include "platform/qt/text_codec.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace {
// A file URL that names another host fails here and so stays a URL object instead of becoming a
// local path.
bool isLocalFile(const QUrl& url) {
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0 ||
        !url.path().startsWith(QLatin1Char('/')))
        return false;
    const QString host = url.host();
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

std::string bytesOf(const QByteArray& bytes) {
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The path's bytes as the file system has them: a name that is not UTF-8 arrives as
// percent-encoded bytes, which a decoding into text would lose.
std::string localPath(const QUrl& url) {
    return bytesOf(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

DragObject urlObject(const QUrl& url) {
    if (isLocalFile(url))
        return fileDragObject(localPath(url));
    return {"DRM_URL", "DRF_URL", "", bytesOf(url.toEncoded())};
}

Qt::DropAction actionOf(USHORT operation) {
    switch (operation) {
    case DO_COPY:
        return Qt::CopyAction;
    case DO_MOVE:
        return Qt::MoveAction;
    case DO_LINK:
        return Qt::LinkAction;
    default:
        return Qt::IgnoreAction;
    }
}
} // namespace

std::vector<DragObject> dragObjectsOf(const QMimeData& data) {
    std::vector<DragObject> objects;
    for (const QUrl& url : data.urls())
        objects.push_back(urlObject(url));
    // Text that comes along with URLs is ignored.
    if (!objects.empty())
        return objects;
    if (data.hasText())
        return {{"DRM_TEXT", "DRF_TEXT", "", modelText(data.text())}};
    return {{"DRM_UNKNOWN", "DRF_UNKNOWN", "", ""}};
}

USHORT dragOperationOf(Qt::KeyboardModifiers keys) {
    const bool ctrl = keys.testFlag(Qt::ControlModifier);
    const bool shift = keys.testFlag(Qt::ShiftModifier);
    // Both keys must be tested before either one alone, or Ctrl+Shift would count as a copy.
    if (ctrl && shift)
        return DO_LINK;
    if (ctrl)
        return DO_COPY;
    return shift ? DO_MOVE : DO_DEFAULT;
}

Qt::DropAction dropActionFor(USHORT replyOperation, USHORT dragOperation,
                             Qt::DropActions possible) {
    const Qt::DropAction named = actionOf(replyOperation);
    // A named operation is never swapped for another: DO_MOVE against a source that offers only
    // copies gives IgnoreAction.
    if (named != Qt::IgnoreAction)
        return possible.testFlag(named) ? named : Qt::IgnoreAction;
    // A source offering only links gets LinkAction even for a copy drag, while one offering only
    // moves gets IgnoreAction.
    const bool link = dragOperation == DO_LINK;
    for (Qt::DropAction action :
         {link ? Qt::LinkAction : Qt::CopyAction, link ? Qt::CopyAction : Qt::LinkAction}) {
        if (possible.testFlag(action))
            return action;
    }
    return Qt::IgnoreAction;
}
