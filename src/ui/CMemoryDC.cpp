/*
 * Keeps an off-screen buffer at the wanted size: an unchanged size reuses the image, and a new
 * image is given the remembered font and background mode again.
 */
#include "ui/CMemoryDC.h"

#include <QWidget>

bool CMemoryDC::Create(const QWidget* window) { return window && Create(window->size()); }

bool CMemoryDC::Create(const QSize& size)
{
    if (valid_ && size == size_)
        return true;
    Release();
    if (!CreateImageDC(size, QImage::Format_ARGB32_Premultiplied))
        return false;
    size_ = size;
    if (font_)
        SelectFont(*font_);
    if (bkMode_ != 0)
        SetBkMode(bkMode_);
    valid_ = true;
    return true;
}

void CMemoryDC::Release()
{
    DeleteDC();
    valid_ = false;
    size_ = QSize();
}
