#pragma once

#include <QIcon>
#include <QList>

// The images the forms share: the main menu's 32x32 icons. One instance, `DMImg`, lives for the run.
class TDMImg {
public:
    TDMImg();    // sets DMImg
    ~TDMImg();   // clears DMImg
    TDMImg(const TDMImg &) = delete;
    TDMImg &operator=(const TDMImg &) = delete;

    QList<QIcon> IconList;
};

extern TDMImg *DMImg;
