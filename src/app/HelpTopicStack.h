// Dialogs that set a help topic of their own keep the application's previous
// topic here while they are open: push on opening, pop on closing.
#pragma once

void PushHelpTopic();
// Restores the topic of the last push; does nothing on an empty stack.
void PopHelpTopic();
