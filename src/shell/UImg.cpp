/*
 * Fills the shared icon list with seven platform standard icons and publishes the instance in
 * DMImg until it is destroyed.
 */
#include "shell/UImg.h"

#include <QApplication>
#include <QStyle>

TDMImg *DMImg = nullptr;

TDMImg::TDMImg()
{
    // The platform's own pictures stand in for the product's icon set.
    const QStyle *style = qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    for (auto pixmap :
         {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView, QStyle::SP_DriveHDIcon,
          QStyle::SP_DialogApplyButton, QStyle::SP_FileIcon, QStyle::SP_DialogHelpButton, QStyle::SP_DialogCloseButton})
        IconList.append(style ? style->standardIcon(pixmap) : QIcon());
    DMImg = this;
}

TDMImg::~TDMImg()
{
    if (DMImg == this)
        DMImg = nullptr;
}
