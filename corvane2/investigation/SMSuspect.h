// One suspect of the suspects stage: its portrait, caption and card, its
// categories in the sorting grid, and its evidence items.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Label.h"

// A plain record made by SuspectsMode::createSuspect and owned by the
// stage's list; the stage deletes it. Its sprites stand in the stage.
struct SMSuspect {
    SMSuspect() : bCulprit(false), bEliminated(false), nFieldsFontSize(-1), nTextFontSize(-1)
    {
        nPos[0] = nPos[1] = 0;
        nTarget[0] = nTarget[1] = 0;
    }

    // Token 2 of its line: its identity and the name of its portrait.
    Orn::String sId;
    Orn::SmartPtr<Sprite> pPortrait;
    Orn::SmartPtr<Sprite> pCaptionBack;
    // Null until a "text" line.
    Orn::SmartPtr<Label> pCaption;
    Orn::String sClue;
    Orn::String sText;
    Orn::String sDesc;
    Orn::String sName;
    // 125 x 320.
    Orn::SmartPtr<Image> pCard;
    // Column and row in the sorting grid.
    int nPos[2];
    // Screen x and y of its grid cell.
    int nTarget[2];
    bool bCulprit;
    bool bEliminated;
    Orn::List<Orn::String> lCategories;
    // 0: the item shown first; 1 to 3: its replacements, subtler each.
    Orn::String sItems[4];
    // Null until the evidence is laid out.
    Orn::SmartPtr<Sprite> pItem;
    Orn::SmartPtr<Sprite> pItemBack;
    // The card's facts, in file order.
    Orn::List<Orn::String> lFields;
    // -1 when the file gives none.
    int nFieldsFontSize;
    int nTextFontSize;
};
