// What the person drags, in the window model's terms: the dragged data as drag objects, the
// operation from the keys held, and the Qt drop action that answers an accepted drag.
#pragma once

#include "platform/pm/driver.h"

#include <Qt>
#include <vector>

class QMimeData;

// Local file URLs (scheme "file", no host other than this machine) become DRM_OS2FILE objects
// of their percent-decoded paths, byte for byte; other URLs become "DRM_URL" objects with the
// URL as source. Data without URLs becomes one "DRM_TEXT" object holding the text, or one
// "DRM_UNKNOWN" object, so that a drag never arrives without objects.
std::vector<DragObject> dragObjectsOf(const QMimeData& data);

// The operation of the keys held, as file managers read them: none DO_DEFAULT, Ctrl DO_COPY,
// Shift DO_MOVE, Ctrl+Shift DO_LINK.
USHORT dragOperationOf(Qt::KeyboardModifiers keys);

// The action reported to the source of an accepted drag: the reply's operation when it names
// copy, move or link; otherwise a link for a link drag and else a copy (falling back to the
// other of the two), so that no source is told to delete what it dragged unless the target
// said it moved it. Qt::IgnoreAction when the source offers none of these.
Qt::DropAction dropActionFor(USHORT replyOperation, USHORT dragOperation, Qt::DropActions possible);
