/*
 * Converts once, on construction; buffer() is valid while the object lives.
 */
#include "CToUTF8.h"

CToUTF8::CToUTF8(const QString& text) : m_buffer(text.toUtf8()) { }

CToUTF8::~CToUTF8() = default;
