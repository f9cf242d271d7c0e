/*
 * Makes an entry checkable just before marking it, and plain again only after unmarking it.
 */
#include "shell/ui/MenuMark.h"

#include <QAction>

void SetMenuMark(QAction& entry, bool marked) {
    if (marked)
        entry.setCheckable(true);
    entry.setChecked(marked);
    if (!marked)
        entry.setCheckable(false);
}
