#include "display/PresentorPictureFiles.h"

#include "core/PictureBlob.h"
#include "ui/ChooseFileToOpen.h"

bool ChoosePresentorPicture(QWidget* owner, QImage& picture)
{
    const QString path = ChooseFileToOpen(owner, QString(),
        QStringLiteral("All Pictures (*.jpg *.gif *.bmp *.png);;"
                       "Windows Bitmap Pictures (BMP) (*.bmp);;"
                       "Joint Photographic Experts Group (JPEG) (*.jpg);;"
                       "Graphics Interchange Format (GIF) (*.gif);;"
                       "Portable Network Graphics (PNG) (*.png);;All Files (*.*) (*)"));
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
