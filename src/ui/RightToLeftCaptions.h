// The Hebrew captions of a form. A control of a Designer form carries its
// English caption as its text and its Hebrew caption in the dynamic property
// "captionHe"; a right-to-left dialog shows the Hebrew ones.
#pragma once

class QWidget;

// Replaces the text of every control below `root` that has a Hebrew caption.
void ApplyHebrewCaptions(QWidget* root);
