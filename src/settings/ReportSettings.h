// The appearance of printed reports: fonts, colours and page margins. Font
// sizes are points, margins millimetres, colours COLORREF values.
#pragma once

#include "core/XmlRecord.h"

#include "platform/WinTypes.h"

// The report font of a new installation: one that is installed (a missing
// face is stood in for by a wider one, and the columns' texts no longer fit).
inline constexpr char kDefaultReportFace[] = "DejaVu Sans Condensed";

class ReportSettings : public XmlRecord {
public:
    bool HasSettings = false;
    QString HeaderFontFace = QString::fromLatin1(kDefaultReportFace);
    float HeaderFontSize = 10.0f;
    bool HeaderFontBold = true;
    bool HeaderFontItalic = false;
    bool HeaderFontUnderline = false;
    COLORREF HeaderFontColor = RGB(0, 0, 0);
    COLORREF HeaderBgColor = RGB(220, 220, 220);
    QString LineFontFace = QString::fromLatin1(kDefaultReportFace);
    float LineFontSize = 10.0f;
    bool LineFontBold = false;
    bool LineFontItalic = false;
    bool LineFontUnderline = false;
    COLORREF LineFontColor = RGB(0, 0, 0);
    COLORREF LineBgColor = RGB(255, 255, 255);
    COLORREF AltLineFontColor = RGB(0, 0, 0);
    COLORREF AltLineBgColor = RGB(255, 255, 255);
    float PageMarginLeft = 4.0f;
    float PageMarginTop = 4.0f;
    float PageMarginRight = 4.0f;
    float PageMarginBottom = 4.0f;
    bool HideSoftwareWebsiteUrl = false;

    bool operator==(const ReportSettings&) const = default;

    // Font heights in device units for a device of the given vertical dots per inch.
    int HeaderFontHeight(int dotsPerInch) const;
    int LineFontHeight(int dotsPerInch) const;

    const XmlFieldList* GetFieldList() const override;
    QString GetTypeName() const override;

protected:
    std::vector<XmlBinding> Bindings() override;
};
