// Screen device contexts for the windows layer: a device context that draws into a window's backing
// image (BeginPaint, GetDC). The caller owns the image and keeps it alive while the context exists;
// every call paints into the image at once, so it may be shown at any time between calls. Before
// the caller replaces or frees the image it calls EndImagePainting; a context drawing afterwards
// draws into the image as it is then.
#pragma once
#include "platform/types.h"

#include <QImage>
#include <QSizeF>

namespace kyn {

// MM_TEXT pixels of `image`, origin at its top-left corner. 0 when `image` is null.
HDC CreateImageDC(QImage* image);
// Releases the context (its selected objects stay alive; they belong to the caller). 0 is ignored.
void DestroyImageDC(HDC dc);
// Ends the painting of every context on `image`, which is about to be replaced or freed.
void EndImagePainting(const QImage* image);

// A screen-like context over an image of its own, `width` x `height` pixels, white at first (drawing
// off the screen, and tests reading pixels back with GetPixel). DeleteDC releases it and its image.
HDC CreateBitmapDC(int width, int height);

// Page `page` (from 0) of a preview context (CreatePreviewDC) on its whole sheet of paper, `width`
// pixels wide; a null image when there is no such page. PreviewSheetSize: the sheet in device units.
QImage RenderPreviewPage(HDC preview, int page, int width);
QSizeF PreviewSheetSize(HDC preview);

// Creates the program's QApplication when there is none yet, with the program's arguments. The
// windows layer configures it further.
void StartQtApplication(int& argc, char** argv);
// The same without arguments, for fonts and printers, which need an application: on the offscreen
// platform when the process has no display.
void EnsureQtApplication();

}  // namespace kyn
