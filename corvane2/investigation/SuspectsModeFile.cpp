// The suspects stage's data: the scene's suspects file and the evidence list
// read into suspect records, the checks that keep a bad file from hanging or
// breaking the stage, the decoy items, and each suspect's description card.
#include "corvane2/investigation/SuspectsMode.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/theme/Theme.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// Only keys in this file that are also string names become decoy candidates; see
// loadEvidenceItems.
const char* const kEvidenceFile = "evidence-items.txt";
const int kCardWidth = 125;
const int kCardHeight = 320;
const int kNameHeight = 36;
const int kFactWidth = SuspectsMode::CARD_FACT_WIDTH;
const int kFactHeight = SuspectsMode::CARD_FACT_HEIGHT;
const int kDescGap = 5;
const int kDescHeight = 240;
const float kFadeInSeconds = 0.75f;
// The number of replacement items of an innocent suspect.
const int kDecoys = 3;

// The fade runs from alpha 0, so the sprite starts invisible.
void fadeIn(const SmartPtr<Sprite>& pSprite)
{
    pSprite->addController(new SCLinearFade(0.0f, 1.0f, kFadeInSeconds, true));
}

// Whether some one-to-one assignment of suspects to cells gives every
// suspect a cell the test accepts; on success anCell[s] is the cell of
// suspect s. Suspects and cells are at most 16 each (a 4 x 4 grid), so the
// augmenting-path search is cheap and always ends.
template <class Accepts> bool findAssignment(int nCount, Accepts accepts, int* anCell)
{
    // anOwner[c] is the suspect holding cell c, or -1 if the cell is free. The arrays fix nCount
    // at 16 or less.
    int anOwner[16];
    for (int c = 0; c < nCount; ++c)
        anOwner[c] = -1;
    for (int s = 0; s < nCount; ++s) {
        // abSeen is reset for each new suspect, so each cell is tried at most once per search.
        // With that limit the stack never holds more than nCount + 1 steps.
        bool abSeen[16] = {};
        // An iterative augmenting path from suspect s.
        struct Step {
            int nSuspect;
            int nNextCell;
        };
        Step aStack[17];
        int anVia[16];
        int nDepth = 0;
        // With 2 suspects, where suspect 0 accepts both cells and suspect 1 accepts only cell 0:
        // suspect 0 first takes cell 0. Suspect 1 reaches cell 0, suspect 0 is pushed and reaches
        // free cell 1, and the flip gives cell 1 to suspect 0 and cell 0 to suspect 1.
        aStack[nDepth++] = { s, 0 };
        bool bFound = false;
        while (nDepth > 0 && !bFound) {
            Step& top = aStack[nDepth - 1];
            if (top.nNextCell >= nCount) {
                --nDepth;
                continue;
            }
            const int c = top.nNextCell++;
            if (abSeen[c] || !accepts(top.nSuspect, c))
                continue;
            abSeen[c] = true;
            anVia[nDepth - 1] = c;
            if (anOwner[c] < 0) {
                // Flip the path: each suspect on it takes the cell it reached.
                for (int d = nDepth - 1; d >= 0; --d)
                    anOwner[anVia[d]] = aStack[d].nSuspect;
                bFound = true;
            } else {
                aStack[nDepth++] = { anOwner[c], 0 };
            }
        }
        // When any suspect cannot be placed, anCell is left unchanged.
        if (!bFound)
            return false;
    }
    // Every cell has an owner by now, because nCount suspects were placed in nCount distinct
    // cells.
    for (int c = 0; c < nCount; ++c)
        anCell[anOwner[c]] = c;
    return true;
}

} // namespace

// The state of one reading of a suspects file.
struct SuspectsMode::FileReader {
    String sFile;
    // Points to a reader local to loadSuspects and is valid only while that call runs.
    Orn::TokenFileReader* pReader;
    // The latest suspect or culprit line; every attribute line applies to it.
    SMSuspect* pCurrent;
    // Lowercased names from "items" lines; drawDecoys never uses these as decoys.
    List<String> lUsedItems;
    // The line of each suspect, in m_lSuspects order.
    List<int> lSuspectLines;
    // Parallel to lSuspectLines; a "field" line sets the entry of the latest suspect.
    List<bool> lHasField;
    // The lines of the column and row categories (each axis, and both in
    // file order), and of their names.
    List<int> lCategoryLines[2];
    List<int> lGridLines;
    List<int> lNameLines[2];

    // The line number reported in every message.
    int line() const { return pReader->getLineNumber() + 1; }
    String where() const { return scriptLocation(sFile.getBuffer(), line()); }
    String whereLine(int nLine) const { return scriptLocation(sFile.getBuffer(), nLine); }
    // "<file> line 3", "<file> lines 3 and 9", "<file> lines 3, 9 and 12";
    // the file alone for no line.
    String whereLines(const List<int>& lLines) const
    {
        if (lLines.size() <= 1)
            return lLines.isEmpty() ? sFile : whereLine(lLines[0]);
        String sLines;
        for (int i = 0; i < lLines.size(); ++i) {
            if (i > 0)
                sLines += i == lLines.size() - 1 ? " and " : ", ";
            sLines += String::format("%d", lLines[i]);
        }
        return sFile + " lines " + sLines;
    }
    [[noreturn]] void fail(const String& sProblem) const
    {
        // Adds the location of the current line and throws, so the caller's line after it never
        // runs.
        ORN_THROW(Orn::FatalErrorException, (sProblem + " in " + where()).getBuffer());
    }
};

// Reads "<scene>_suspects.txt" line by line, skipping blank lines, and notes each line for the
// call trace before handling it. The note is cleared afterwards, so later errors do not name the
// last line. Checks then run before decoys are drawn, since drawDecoys needs lUsedItems and the
// culprit flags.
void SuspectsMode::loadSuspects(const char* pszScene)
{
    ORN_TRACE();
    FileReader r;
    r.sFile = String::format("%s_suspects.txt", pszScene);
    SmartPtr<Orn::Resource> pResource = getApp()->getResource(r.sFile.getBuffer());
    const List<String> lEvidence = loadEvidenceItems();
    m_nCategoryCount[0] = m_nCategoryCount[1] = 0;
    Orn::TokenFileReader reader(pResource->asString().getBuffer());
    r.pReader = &reader;
    r.pCurrent = nullptr;
    while (!reader.isEmpty()) {
        reader.nextLine();
        if (reader.getTokens().isEmpty())
            continue;
        noteScriptLine(r.sFile.getBuffer(), r.line(), reader.getCurrentLine().getBuffer());
        readSuspectsLine(r);
    }
    Orn::CallTrace::clearNote();
    checkSuspectsFile(r);
    drawDecoys(r, lEvidence);
}

void SuspectsMode::readSuspectsLine(FileReader& r)
{
    ORN_TRACE();
    const List<String>& lTokens = r.pReader->getTokens();
    const String sCommand = lTokens[0].toLower();
    const String sRest = r.pReader->getRestOfLine(1);
    // The text after the command word as it stands in the line.
    const String sLine = r.pReader->getCurrentLine();
    // Keeps the text after the command word as written in the line, trimmed. It is used for
    // "startspeech" keys and "clue" text.
    const String sFreeText = sLine.mid(sLine.find(lTokens[0].getBuffer()) + lTokens[0].length()).trim();

    if (sCommand == "startspeech") {
        m_lStartSpeeches.append(getString(sFreeText.getBuffer()));
        return;
    }
    if (sCommand == "colcats" || sCommand == "rowcats") {
        const int nAxis = sCommand == "colcats" ? 0 : 1;
        // Repeated category lines add up; every token after the command adds one category.
        r.lCategoryLines[nAxis].append(r.line());
        r.lGridLines.append(r.line());
        for (int i = 1; i < lTokens.size(); ++i) {
            m_lCategories[nAxis].append(lTokens[i]);
            ++m_nCategoryCount[nAxis];
        }
        return;
    }
    if (sCommand == "colnames" || sCommand == "rownames") {
        const int nAxis = sCommand == "colnames" ? 0 : 1;
        r.lNameLines[nAxis].append(r.line());
        // The rest of the line is looked up as a string, split on '|', and each trimmed piece
        // becomes one header.
        for (const String& sPiece : String(getString(sRest.getBuffer())).split("|"))
            m_lHeaderTexts[nAxis].append(sPiece.trim());
        return;
    }
    if (sCommand == "suspect" || sCommand == "culprit") {
        if (lTokens.size() < 2)
            r.fail("'" + lTokens[0] + "' needs the suspect's id");
        if (findSuspect(lTokens[1]))
            r.fail("Suspect '" + lTokens[1] + "' is given twice");
        String sCategories;
        // The categories are joined with spaces, and createSuspect splits them again.
        for (int i = 2; i < lTokens.size(); ++i)
            sCategories += lTokens[i] + " ";
        r.pCurrent = createSuspect(lTokens[1], sCategories, sCommand == "culprit");
        r.lSuspectLines.append(r.line());
        r.lHasField.append(false);
        return;
    }

    static const char* const s_apszSuspectWords[] = { "text", "name", "desc", "clue", "field", "items",
        "fontoverridefields", "fontoverridetext" };
    bool bSuspectWord = false;
    for (const char* pszWord : s_apszSuspectWords)
        bSuspectWord = bSuspectWord || sCommand == pszWord;
    // Unknown commands are only printed and then ignored, so reading goes on.
    if (!bSuspectWord) {
        std::printf("WARNING : Unknown command %s\n", sCommand.getBuffer());
        return;
    }
    if (!r.pCurrent)
        r.fail("'" + lTokens[0] + "' comes before the first suspect line");
    SMSuspect* pSuspect = r.pCurrent;
    if (sCommand == "text") {
        pSuspect->sText = getString(sRest.getBuffer());
        // Each "text" line rebuilds the caption from the new text.
        createNameLabel(pSuspect);
    } else if (sCommand == "name") {
        pSuspect->sName = getString(sRest.getBuffer());
    } else if (sCommand == "desc") {
        pSuspect->sDesc = getString(sRest.getBuffer());
    } else if (sCommand == "clue") {
        pSuspect->sClue = sFreeText;
    } else if (sCommand == "field") {
        pSuspect->lFields.append(getString(sRest.getBuffer()));
        r.lHasField.getLast() = true;
    } else if (sCommand == "items") {
        if (lTokens.size() < 2)
            r.fail("'" + lTokens[0] + "' needs an item name");
        // All four slots take the named item. drawDecoys later overwrites slots 1 to 3 for
        // innocents, so the culprit keeps four copies.
        for (String& sItem : pSuspect->sItems)
            sItem = lTokens[1];
        r.lUsedItems.append(lTokens[1].toLower());
    } else {
        if (lTokens.size() < 2)
            r.fail("'" + lTokens[0] + "' needs a size");
        // atoi yields 0 for text that is not a number. Only the text size is range-checked.
        const int nSize = std::atoi(lTokens[1].getBuffer());
        if (sCommand == "fontoverridefields") {
            pSuspect->nFieldsFontSize = nSize;
        } else {
            if (nSize < MIN_FONT_SIZE || nSize > MAX_FONT_SIZE)
                r.fail(String::format("Font size %d is outside %d..%d", nSize, MIN_FONT_SIZE, MAX_FONT_SIZE));
            pSuspect->nTextFontSize = nSize;
        }
    }
}

void SuspectsMode::checkSuspectsFile(FileReader& r)
{
    ORN_TRACE();
    const char* pszFile = r.sFile.getBuffer();
    const int nColumns = m_nCategoryCount[0];
    const int nRows = m_nCategoryCount[1];
    // Every count names the lines that make it.
    const String sGrid = "categories in " + r.whereLines(r.lGridLines);
    // The order of checks is grid size, header counts, suspect count, culprit count, and then each
    // suspect's fields and categories. Last come the two assignment searches.
    if (nColumns < MIN_COLUMNS || nColumns > MAX_COLUMNS || nRows < MIN_ROWS || nRows > MAX_ROWS)
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s has %d column and %d row categories (%s); the grid takes %d or %d columns and %d to %d "
                           "rows",
                pszFile, nColumns, nRows, sGrid.getBuffer(), MIN_COLUMNS, MAX_COLUMNS, MIN_ROWS, MAX_ROWS)
                .getBuffer());
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        const char* pszAxis = nAxis == 0 ? "column" : "row";
        if (m_lHeaderTexts[nAxis].size() != m_nCategoryCount[nAxis])
            ORN_THROW(Orn::FatalErrorException,
                String::format("%s has %d %s names (%s) for %d %s categories (%s)", pszFile,
                    m_lHeaderTexts[nAxis].size(), pszAxis, r.whereLines(r.lNameLines[nAxis]).getBuffer(),
                    m_nCategoryCount[nAxis], pszAxis, r.whereLines(r.lCategoryLines[nAxis]).getBuffer())
                    .getBuffer());
    }
    const int nCells = nColumns * nRows;
    if (m_lSuspects.size() < nCells)
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s has %d suspects; its %d x %d grid (%s) needs %d", pszFile, m_lSuspects.size(), nColumns,
                nRows, sGrid.getBuffer(), nCells)
                .getBuffer());
    if (m_lSuspects.size() > nCells) {
        List<int> lExtra;
        // Suspects past the first nCells, in file order, are named. A 3 x 3 grid with 11 suspects
        // names the lines of the 10th and 11th.
        for (int i = nCells; i < m_lSuspects.size(); ++i)
            lExtra.append(r.lSuspectLines[i]);
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s has %d suspects; its %d x %d grid (%s) takes %d: the %s in %s %s too many", pszFile,
                m_lSuspects.size(), nColumns, nRows, sGrid.getBuffer(), nCells,
                lExtra.size() == 1 ? "suspect" : "suspects", r.whereLines(lExtra).getBuffer(),
                lExtra.size() == 1 ? "is one" : "are")
                .getBuffer());
    }
    List<int> lCulpritLines;
    for (int i = 0; i < m_lSuspects.size(); ++i) {
        if (m_lSuspects[i]->bCulprit)
            lCulpritLines.append(r.lSuspectLines[i]);
    }
    if (lCulpritLines.size() > 1)
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s has %d culprits, in %s; it needs exactly one", pszFile, lCulpritLines.size(),
                r.whereLines(lCulpritLines).getBuffer())
                .getBuffer());
    if (lCulpritLines.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s has 0 culprits; it needs exactly one among its suspects (%s to line %d)", pszFile,
                r.whereLine(r.lSuspectLines.getFirst()).getBuffer(), r.lSuspectLines.getLast())
                .getBuffer());
    for (int i = 0; i < m_lSuspects.size(); ++i) {
        SMSuspect* pSuspect = m_lSuspects[i];
        const String sWhere = r.whereLine(r.lSuspectLines[i]);
        if (!r.lHasField[i])
            ORN_THROW(Orn::FatalErrorException,
                ("Suspect '" + pSuspect->sId + "' has no 'field' line (" + sWhere + ")").getBuffer());
        for (int nAxis = 0; nAxis < 2; ++nAxis) {
            bool bHasKey = false;
            // Each axis needs at least one of its categories among the suspect's own.
            for (const String& sKey : m_lCategories[nAxis])
                bHasKey = bHasKey || pSuspect->lCategories.contains(sKey);
            if (!bHasKey)
                ORN_THROW(Orn::FatalErrorException,
                    ("Suspect '" + pSuspect->sId + "' has no " + (nAxis == 0 ? "column" : "row") + " category in "
                        + sWhere)
                        .getBuffer());
        }
    }
    // The grid must be solvable, and a scramble must be able to put every
    // suspect out of place.
    int anCell[16];
    // Cells are numbered row by row. With 3 columns, cell 5 is column 2, row 1.
    const auto fits = [this, nColumns](int s, int c) {
        SMSuspect* pSuspect = m_lSuspects[s];
        return pSuspect->lCategories.contains(m_lCategories[0][c % nColumns])
            && pSuspect->lCategories.contains(m_lCategories[1][c / nColumns]);
    };
    if (!findAssignment(nCells, fits, anCell))
        ORN_THROW(Orn::FatalErrorException,
            String::format("No arrangement of the suspects of %s puts every one in a cell of its categories", pszFile)
                .getBuffer());
    // The second search uses the opposite test. Success means some arrangement puts every suspect
    // in a cell outside its categories. anCell is reused, and the result is not kept.
    if (!findAssignment(
            nCells, [&fits](int s, int c) { return !fits(s, c); }, anCell))
        ORN_THROW(Orn::FatalErrorException,
            String::format("Every arrangement of the suspects of %s puts one in a cell of its categories, so the "
                           "grid cannot start scrambled",
                pszFile)
                .getBuffer());
}

// Fills anCell with an arrangement that puts every suspect in a cell outside its categories. It is
// the same search that checkSuspectsFile requires to succeed.
bool SuspectsMode::scrambleFallback(int* anCell)
{
    ORN_TRACE();
    const int nColumns = m_nCategoryCount[0];
    return findAssignment(
        m_lSuspects.size(),
        [this, nColumns](int s, int c) {
            SMSuspect* pSuspect = m_lSuspects[s];
            return !(pSuspect->lCategories.contains(m_lCategories[0][c % nColumns])
                && pSuspect->lCategories.contains(m_lCategories[1][c / nColumns]));
        },
        anCell);
}

void SuspectsMode::drawDecoys(FileReader& r, const List<String>& lEvidence)
{
    ORN_TRACE();
    // With an empty evidence list, no decoys are drawn and the item slots keep their earlier
    // names.
    if (lEvidence.isEmpty())
        return;
    // The keys no "items" line names, each once: a draw from these never
    // needs to be repeated, so it always ends.
    List<String> lFree;
    for (const String& sKey : lEvidence) {
        if (!r.lUsedItems.contains(sKey) && !lFree.contains(sKey))
            lFree.append(sKey);
    }
    int nInnocent = 0;
    for (SMSuspect* pSuspect : m_lSuspects)
        nInnocent += pSuspect->bCulprit ? 0 : 1;
    // Each innocent needs kDecoys free keys; 8 innocents need 24.
    if (lFree.size() < kDecoys * nInnocent)
        ORN_THROW(Orn::FatalErrorException,
            String::format("%s holds %d items that %s does not name; its %d innocent suspects need %d", kEvidenceFile,
                lFree.size(), r.sFile.getBuffer(), nInnocent, kDecoys * nInnocent)
                .getBuffer());
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (pSuspect->bCulprit)
            continue;
        for (int i = 1; i <= kDecoys; ++i) {
            const String sKey = Orn::pickRandom<String>(lFree);
            // Drawing without putting back means no key goes to two slots.
            lFree.remove(sKey);
            pSuspect->sItems[i] = sKey;
        }
    }
}

List<String> SuspectsMode::loadEvidenceItems()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    SmartPtr<Orn::Resource> pResource = pApp->getResource(kEvidenceFile);
    Orn::TokenFileReader reader(pResource->asString().getBuffer());
    List<String> lKeys;
    while (!reader.isEmpty()) {
        reader.nextLine();
        if (reader.getTokens().isEmpty())
            continue;
        // Only the first token of each line counts, lowercased to match lUsedItems. Duplicates are
        // kept, and drawDecoys removes them.
        const String sKey = reader.getTokens()[0].toLower();
        if (pApp->hasString(sKey.getBuffer()))
            lKeys.append(sKey);
    }
    return lKeys;
}

SMSuspect* SuspectsMode::createSuspect(const String& sId, const String& sCategories, bool bCulprit)
{
    ORN_TRACE();
    SMSuspect* pSuspect = new SMSuspect();
    // Listed at once: a portrait that cannot be found fails below, and the
    // stage still deletes the record.
    m_lSuspects.append(pSuspect);
    pSuspect->lCategories = sCategories.split(" ");
    pSuspect->pCaptionBack = new Sprite("ssp_character_label", 0, 0, 2);
    addSprite(pSuspect->pCaptionBack);
    SmartPtr<Image> pBack = pSuspect->pCaptionBack->getImage();
    // The hot spot sits 75 px above the image's centre, so the label back is drawn 75 px below the
    // point its sprite stands at.
    pBack->setHotSpot(pBack->getWidth() / 2 + 1, pBack->getHeight() / 2 - 75);
    pSuspect->sId = sId;
    pSuspect->pPortrait = new Sprite(sId.getBuffer(), 0, 0, 1);
    addSprite(pSuspect->pPortrait);
    // The portrait is centred on its point; the caption back and caption sit below it at the same
    // point.
    pSuspect->pPortrait->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
    static const char* const s_apszSuffixes[] = { " base", " vdiff", " diff", " sim" };
    // These default names stand until an "items" line or drawDecoys replaces them.
    for (int i = 0; i < 4; ++i)
        pSuspect->sItems[i] = sId + s_apszSuffixes[i];
    pSuspect->bCulprit = bCulprit;
    pSuspect->bEliminated = false;
    fadeIn(pSuspect->pPortrait);
    fadeIn(pSuspect->pCaptionBack);
    return pSuspect;
}

void SuspectsMode::createNameLabel(SMSuspect* pSuspect)
{
    ORN_TRACE();
    // Removing the earlier caption means repeated "text" lines leave only one caption.
    if (pSuspect->pCaption)
        removeSprite(pSuspect->pCaption);
    SmartPtr<Label> pCaption(new Label(pSuspect->sText.getBuffer(), 0, 0, 3));
    pSuspect->pCaption = pCaption;
    pCaption->setFontByName("Theme::SuspectNameLabels");
    addSprite(pCaption);
    pCaption->refreshAppearance();
    SmartPtr<Image> pImage = pCaption->getImage();
    if (pImage)
        pImage->setHotSpot(pImage->getWidth() / 2, pImage->getHeight() / 2 - 78);
    fadeIn(pCaption);
}

// Draws each suspect's card from top to bottom: the name, then the facts in two columns, then the
// description.
void SuspectsMode::renderCards()
{
    ORN_TRACE();
    const int nLeft = CARD_TEXT_LEFT;
    const int nRight = CARD_TEXT_RIGHT;
    for (SMSuspect* pSuspect : m_lSuspects) {
        SmartPtr<Image> pCard = createImage(kCardWidth, kCardHeight, 1);
        pSuspect->pCard = pCard;
        Rect nameBox(nLeft, 0, nRight, kNameHeight);
        fitFontToText("Corvane::SuspectsText", nRight - nLeft, kNameHeight, pSuspect->sName.getBuffer(), nullptr, false)
            ->drawText(pCard, nameBox, pSuspect->sName.getBuffer());

        // One font for every fact: the smallest that fits each of them.
        SmartPtr<Font> pFactFont;
        // With no facts, pFactFont stays null and nothing is drawn in the loop below.
        int nSmallest = 200;
        for (const String& sFact : pSuspect->lFields) {
            SmartPtr<Font> pFont =
                fitFontToText("Corvane::SuspectsSmallText", kFactWidth, kFactHeight, sFact.getBuffer(), nullptr, false);
            if (pFont->getSize() < nSmallest) {
                nSmallest = pFont->getSize();
                pFactFont = pFont;
            }
        }
        for (int k = 0; k < pSuspect->lFields.size(); ++k) {
            const bool bLeft = k % 2 == 0;
            // Facts alternate between left and right: k = 0 is left in row 0, k = 1 is right in
            // row 0, and k = 2 is left in row 1.
            const int nTop = kNameHeight + kFactHeight * (k / 2);
            Rect box(bLeft ? nLeft : nRight - kFactWidth, nTop, bLeft ? nLeft + kFactWidth : nRight,
                nTop + kFactHeight);
            if (pFactFont) {
                pFactFont->setAlignment(bLeft ? Font::ALIGN_LEFT : Font::ALIGN_RIGHT);
                pFactFont->drawText(pCard, box, pSuspect->lFields[k].getBuffer());
            }
        }

        // Below the last row of facts, a lone fact in the left column making
        // a row of its own.
        const String sDesc = pSuspect->sDesc.replaceAll("\\n", "\n");
        // The row count rounds up, so 3 facts take 2 rows.
        const int nFactRows = (pSuspect->lFields.size() + 1) / 2;
        const int nDescTop = kNameHeight + kFactHeight * nFactRows + kDescGap;
        Rect descBox(nLeft, nDescTop, nRight, kCardHeight);
        SmartPtr<Font> pDescFont;
        // A value other than -1 is taken as a chosen size and replaces fitting.
        if (pSuspect->nTextFontSize != -1) {
            pDescFont = Theme::createFont("TrueType",
                List<String>(String("riverave.ttf"), String::format("%d", pSuspect->nTextFontSize)));
        } else {
            // The fitting height is capped at whatever is left of the card below nDescTop.
            pDescFont = fitFontToText("Corvane::SuspectsSmallText", nRight - nLeft,
                std::min(kDescHeight, kCardHeight - nDescTop), sDesc.getBuffer(), nullptr, false);
        }
        pDescFont->drawText(pCard, descBox, sDesc.getBuffer());
    }
}

SMSuspect* SuspectsMode::findSuspect(const String& sId)
{
    for (SMSuspect* pSuspect : m_lSuspects) {
        // The match is exact and case-sensitive, unlike the lowercased match in demoSuspect.
        if (pSuspect->sId == sId.getBuffer())
            return pSuspect;
    }
    return nullptr;
}

SMSuspect* SuspectsMode::findCulprit()
{
    // checkSuspectsFile guarantees exactly one culprit is flagged.
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (pSuspect->bCulprit)
            return pSuspect;
    }
    return nullptr;
}

// Leaves out the culprit and the eliminated suspects. An empty list means only the culprit is
// left, which makes changeHiddenItem reveal the culprit.
List<SMSuspect*> SuspectsMode::getRemainingSuspects()
{
    List<SMSuspect*> lRemaining;
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (!pSuspect->bEliminated && !pSuspect->bCulprit)
            lRemaining.append(pSuspect);
    }
    return lRemaining;
}
