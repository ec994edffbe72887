/*
 * Lets the user pick a picture file and decodes it into a local image first, so the caller's
 * picture is assigned only after success.
 */
#include "display/PresentorPictureFiles.h"

#include "core/PictureBlob.h"
#include "ui/ChooseFileToOpen.h"
#include "ui/FileFilters.h"

bool ChoosePresentorPicture(QWidget* owner, QImage& picture)
{
    const QString path = ChooseFileToOpen(owner, QString(),
        PictureFileFilters());
    if (path.isEmpty())
        return false;
    QImage decoded;
    int width = 0;
    int height = 0;
    if (!LoadImageFileAsBitmap(path, decoded, width, height))
        return false;
    picture = decoded;
    return true;
}
