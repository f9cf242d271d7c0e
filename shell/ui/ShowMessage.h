#pragma once

#include "shell/core/MessageTexts.h"

#include <QString>

#include <string_view>

// The icon of a message box, by the style values the programs pass.
enum class MessageStyle : int {
    Stop = 16,        // the critical icon: input rejected, an action failed
    Information = 64, // the information icon: the About box
};

// Shows a modal message box with the text, the title "Project1", one OK button and the style's
// icon, over the active window if there is one; returns once the user has dismissed it.
void ShowMessage(const QString& text, MessageStyle style);
// The same for a UTF-8 text, as the calculation cores produce them.
void ShowMessage(std::string_view text, MessageStyle style);

// The About box: kAboutText (shell/core/MessageTexts.h) with the information icon.
void ShowAbout();
