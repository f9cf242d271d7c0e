#pragma once

class QAction;

// Puts a check mark on a menu entry or takes it away. Only handlers call this: nothing derives
// marks from the selection codes, and no action group does it behind their back. An entry is
// checkable only while it carries its mark, so an unmarked entry looks like a plain entry and
// choosing it does not toggle anything by itself; the handler that runs then sets the marks.
void SetMenuMark(QAction& entry, bool marked);
