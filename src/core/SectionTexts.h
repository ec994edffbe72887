/*
 * Each function fixes one section name and passes the key on to Translate, so callers write only
 * the key. The key is taken as Latin-1, so it must be a null-terminated literal whose bytes mean
 * the same there, in practice plain ASCII.
 */
#pragma once

// Shorthands for the language file's sections that many windows read.

#include <QString>

#include "core/LanguageDocument.h"

inline QString accounting(const char* key) { return Translate(QStringLiteral("Accounting"), QLatin1String(key)); }
inline QString global(const char* key) { return Translate(QStringLiteral("Global"), QLatin1String(key)); }
inline QString members(const char* key) { return Translate(QStringLiteral("Members"), QLatin1String(key)); }
inline QString diary(const char* key) { return Translate(QStringLiteral("Diary"), QLatin1String(key)); }
inline QString lettersText(const char* key) { return Translate(QStringLiteral("Letters"), QLatin1String(key)); }
inline QString vekText(const char* key) { return Translate(QStringLiteral("Vek"), QLatin1String(key)); }
inline QString settingsText(const char* key) { return Translate(QStringLiteral("Settings"), QLatin1String(key)); }
