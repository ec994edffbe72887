/*
 * Pushes the help topic before replacing it, so the destructor's pop restores the old one.
 */
#include "members/OpenHelpTopic.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"

OpenHelpTopic::OpenHelpTopic(const QString& topic)
{
    PushHelpTopic();
    if (CVelmo2App* app = AfxGetApp())
        app->helpTopic = topic;
}

OpenHelpTopic::~OpenHelpTopic() { PopHelpTopic(); }
