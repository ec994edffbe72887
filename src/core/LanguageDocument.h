// The loaded language file: every text the program shows at run time is looked
// up here by a section and a key. Loading a file also sets the language code
// and the right-to-left flag that the whole user interface reads.
#pragma once

#include "core/WXmlNode.h"

#include <QList>
#include <QString>

class LanguageDocument {
public:
    static inline WXmlNode root; // the language root element, empty until a file loads
    static inline int sectionCount = 0; // child count of the root at load time
    static inline QString code; // "he", "en", ... compared exactly
    static inline int rightToLeft = 0; // 1 when the root's direction is "rtl"

    // Forgets the loaded language (start state; used at exit and by tests).
    static void Clear();
};

// One usable language file of the Languages folder.
struct LanguageInfo {
    QString language; // the language's name in English; never empty in a list
    QString localizedName; // the language's name in itself
    QString code;
    int rightToLeft = 0;
    QString filePath;
};

// A handle on one section of the loaded language, for callers that look up
// many keys of one section. It keeps its own reference to the section, so it
// stays valid when another language loads.
class LanguageSection {
public:
    LanguageSection() = default;
    LanguageSection(WXmlNode section) : section_(std::move(section)), count_(section_.childCount()) { }

    QString TranslateInSection(const QString& key) const;
    bool isEmpty() const { return section_.isEmpty(); }
    int entryCount() const { return count_; }

private:
    WXmlNode section_;
    int count_ = 0;
};

// Parses the file and makes it the current language. False leaves the
// previous language in force (any parse error, a missing end tag included).
bool LoadLanguageFile(const QString& path);

// Appends one entry per usable language file of the program's Languages
// folder, in the order the file system lists them.
void LoadLanguageList(QList<LanguageInfo>& list);
void LoadLanguageList(QList<LanguageInfo>& list, const QString& folder);

// The text of a key in a section; sections and keys are compared without
// regard to case, only the first section of a name is searched, and anything
// missing gives empty text.
QString Translate(const QString& section, const QString& key);
LanguageSection FindLanguageSection(const QString& section);

// A text from the language file that the caller uses as a printf-style format.
// It is used only when its conversions match those of the built-in English
// text in number and kind, with no larger width or precision and the same
// length modifiers; otherwise the built-in text is returned, so that a
// faulty translation can never mismatch the arguments.
QString TranslateFormat(const QString& section, const QString& key, const QString& builtinEnglish);

// True when two printf-style formats take the same arguments (count and kind
// of every conversion; "%%" takes none).
bool SameFormatConversions(const QString& a, const QString& b);

// True when a translated format takes the English one's arguments and asks
// for no wider field, no greater precision and no other length modifier.
bool FormatFitsEnglish(const QString& translation, const QString& english);
