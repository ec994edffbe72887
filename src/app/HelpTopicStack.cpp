/*
 * Saves and restores the application's help topic, last in first out, so that nested dialogs each
 * give back the topic they found.
 */
#include "HelpTopicStack.h"

#include "CVelmo2App.h"

#include <QStringList>

namespace {

QStringList& topics()
{
    static QStringList stack;
    return stack;
}

} // namespace

void PushHelpTopic()
{
    if (CVelmo2App* app = AfxGetApp())
        topics().append(app->helpTopic);
}

void PopHelpTopic()
{
    if (topics().isEmpty())
        return;
    const QString topic = topics().takeLast();
    if (CVelmo2App* app = AfxGetApp())
        app->helpTopic = topic;
}
