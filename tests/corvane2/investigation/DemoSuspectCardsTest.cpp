// The demo case's suspect cards with the demo theme's real fonts: every fact
// of every suspect fits its cell at the size of the card's description, so
// no card's facts shrink to a few pixels for one long fact among them.
#include "DemoThemeEnv.h"

#include "corvane2/investigation/SuspectsMode.h"
#include "orn2/TokenFileReader.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef CASEWICK_DEMO_DATA

namespace {

// A suspect of a suspects file: its id, its facts' and description's texts.
struct CardTexts {
    std::string sId;
    std::vector<std::string> facts;
    std::string sDesc;
};

// The suspects of the file as the stage reads them: "Field" and "Desc"
// name a text of the string tables by the rest of their line.
std::vector<CardTexts> cardsOf(DemoThemeEnv& env, const char* pszFile)
{
    std::vector<CardTexts> cards;
    Orn::TokenFileReader reader(env.text(pszFile).c_str());
    while (!reader.isEmpty()) {
        reader.nextLine();
        const Orn::List<Orn::String>& lTokens = reader.getTokens();
        if (lTokens.size() < 2)
            continue;
        const std::string sWord = lTokens[0].toLower().getBuffer();
        std::string sRest = lTokens[1].getBuffer();
        for (int i = 2; i < lTokens.size(); ++i)
            sRest += std::string(" ") + lTokens[i].getBuffer();
        if (sWord == "suspect" || sWord == "culprit")
            cards.push_back({ lTokens[1].getBuffer(), {}, "" });
        else if (sWord == "field" && !cards.empty())
            cards.back().facts.push_back(env.string(sRest));
        else if (sWord == "desc" && !cards.empty())
            cards.back().sDesc = env.string(sRest);
    }
    return cards;
}

int fittedSize(DemoThemeEnv& env, int nWidth, int nHeight, const std::string& sText)
{
    return fitThemeFontToText(*env.m_pTheme, "Corvane::SuspectsSmallText", nWidth, nHeight, sText.c_str(), nullptr,
        false)
        ->getSize();
}

} // namespace

// The description's box is the text column below the facts, at most 240
// pixels high; each fact fits its own cell at the description's size or
// one size below, whichever of the demo's two line-ups it is on.
TEST(DemoSuspectCards, EveryFactFitsItsCellAtTheDescriptionsSize)
{
    DemoThemeEnv env;
    const int nColumn = SuspectsMode::CARD_TEXT_RIGHT - SuspectsMode::CARD_TEXT_LEFT;
    for (const char* pszFile : { "c01_s3_suspects.txt", "demo_lineup_suspects.txt" }) {
        const std::vector<CardTexts> cards = cardsOf(env, pszFile);
        ASSERT_EQ(cards.size(), 6u) << pszFile;
        for (const CardTexts& card : cards) {
            SCOPED_TRACE(card.sId);
            ASSERT_FALSE(card.facts.empty());
            const int nDescSize = fittedSize(env, nColumn, 240, card.sDesc);
            for (const std::string& sFact : card.facts)
                EXPECT_GE(fittedSize(env, SuspectsMode::CARD_FACT_WIDTH, SuspectsMode::CARD_FACT_HEIGHT, sFact),
                    nDescSize - 1)
                    << "'" << sFact << "' beside a description at size " << nDescSize;
        }
    }
}

#endif
