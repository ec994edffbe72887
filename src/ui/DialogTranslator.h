// The captions of the dialog forms in the user's language. The forms are
// written in English; the Qt Linguist file translations/velmora2_<code>.ts
// (built into the program) holds the other language's captions, looked up
// by form and English text.
#pragma once

#include <QHash>
#include <QTranslator>

class DialogTranslator : public QTranslator {
    Q_OBJECT
public:
    // Reads a Linguist .ts file; false when it cannot be read or parsed.
    bool loadTs(const QString& path);
    bool isEmpty() const override { return texts_.isEmpty(); }
    QString translate(
        const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;

private:
    QHash<QString, QString> texts_; // "context\nsource" -> translation
};

// Installs the captions of the language code ("he"), with Qt's own texts in
// that language when Qt's translations are installed; any other code, or one
// without a file, takes the translations away again so the English captions
// show. Call before the dialogs are built. True when a translation is in force.
bool installDialogTranslations(const QString& languageCode);
