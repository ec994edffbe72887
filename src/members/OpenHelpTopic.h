// The help topic of a window for as long as it exists; the topic before it
// comes back when it goes.
#pragma once

#include <QString>

class OpenHelpTopic {
public:
    explicit OpenHelpTopic(const QString& topic);
    ~OpenHelpTopic();
    OpenHelpTopic(const OpenHelpTopic&) = delete;
    OpenHelpTopic& operator=(const OpenHelpTopic&) = delete;
};
