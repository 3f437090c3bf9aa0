// The scope effect and the magnifying glass on an in-memory picture: the
// window's shape, the pieces showing the enlarged pixels under a moving
// mouse, what is and is not seen through it, hiding, and that reusing the
// pieces gives exactly the picture a fresh build gives.
#include "SceneTestSupport.h"

#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "hoframework/scenes/core/ScopeEffect.h"
#include "tessel/core/app/GameMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A picture whose every pixel names its place: red x, green y.
Orn::SmartPtr<Image> coordinatePicture(int nWidth, int nHeight)
{
    std::vector<Color> pixels;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pixels.push_back(Color(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255));
    return Orn::SmartPtr<Image>(new FakeImage(nWidth, nHeight, true, pixels));
}

// What the pieces of the effect show at a screen point: the colour of the
// topmost piece there, in the owner's drawing order; null when none covers
// it. The drawing of a scaled sprite is taken as nearest-pixel.
bool shownAt(GameMode& owner, const ScopeEffect& effect, const Point& p, Color* pColor)
{
    bool bFound = false;
    for (Orn::SmartPtr<Sprite>& pSprite : owner.getSprites()) {
        if (!effect.getPieces().contains(pSprite) || !pSprite->isVisible())
            continue;
        Point local = pSprite->screenToLocal(p);
        Orn::SmartPtr<Image> pImage = pSprite->getImage();
        int nLeft, nTop;
        pImage->getPhysicalOffset(&nLeft, &nTop);
        if (local.x < nLeft || local.y < nTop || local.x >= nLeft + pImage->getPhysicalWidth()
            || local.y >= nTop + pImage->getPhysicalHeight())
            continue;
        *pColor = pImage->getColorAt(static_cast<int>(local.x), static_cast<int>(local.y));
        bFound = true;
    }
    return bFound;
}

// A piece as the owner shows it, for comparing two builds.
std::string describePieces(GameMode& owner, const ScopeEffect& effect)
{
    std::string s;
    for (Orn::SmartPtr<Sprite>& pSprite : owner.getSprites()) {
        if (!effect.getPieces().contains(pSprite))
            continue;
        Orn::SmartPtr<Image> pImage = pSprite->getImage();
        int nStoreX, nStoreY, nLeft, nTop;
        pImage->getStoreOffset(&nStoreX, &nStoreY);
        pImage->getPhysicalOffset(&nLeft, &nTop);
        Color tint = pSprite->getColor();
        std::ostringstream out;
        out << "[" << pSprite->getPosition().x << "," << pSprite->getPosition().y << " z" << pSprite->getZOrder()
            << " scale " << pSprite->getScaleX() << "," << pSprite->getScaleY() << " alpha " << pSprite->getAlpha()
            << " tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << " canvas " << pImage->getWidth()
            << "x" << pImage->getHeight() << " pixels " << pImage->getPhysicalWidth() << "x"
            << pImage->getPhysicalHeight() << " at " << nLeft << "," << nTop << " of store "
            << static_cast<void*>(static_cast<FakeImage*>(pImage.get())->getStore()) << " from " << nStoreX << ","
            << nStoreY << (pSprite->isVisible() ? "" : " hidden") << "]";
        s += out.str();
    }
    return s;
}

class ScopeEffectTest : public ::testing::Test {
protected:
    ScopeEffectTest() : m_pOwner(new GameMode()) {}
    ~ScopeEffectTest() override { m_pOwner->clearSprites(); }

    // A scene sprite in the owner.
    Orn::SmartPtr<Sprite> addSource(Orn::SmartPtr<Image> pImage, float x, float y, int nZ)
    {
        return m_pOwner->addSprite(Orn::SmartPtr<Sprite>(new Sprite(pImage, Point(x, y), nZ)));
    }

    SceneEnv m_env;
    // Never pushed; goes before the application.
    std::unique_ptr<GameMode> m_pOwner;
};

} // namespace

TEST(ScopeEffectShape, RectanglesApproximateTheDisc)
{
    SceneEnv env;
    GameMode owner;

    ScopeEffect tight(&owner, 0);
    tight.buildShape(40, 0);
    EXPECT_EQ(tight.getBounds(), Rect(-40, -40, 40, 40));
    const Orn::List<Rect>& lRects = tight.getRects();
    ASSERT_GE(lRects.size(), 5);
    EXPECT_EQ(lRects[0], Rect(-28, -28, 28, 28));
    EXPECT_EQ(lRects[1], Rect(28, -28, 29, 28)) << "right";
    EXPECT_EQ(lRects[2], Rect(-29, -28, -28, 28)) << "left";
    EXPECT_EQ(lRects[3], Rect(-28, 28, 28, 29)) << "bottom";
    EXPECT_EQ(lRects[4], Rect(-28, -29, 28, -28)) << "top";
    // One-pixel strips from 28 out to 40, four at a time.
    EXPECT_EQ(lRects.size(), 1 + 4 * 12);
    EXPECT_EQ(lRects.getLast(), Rect(-8, -40, 8, -39)) << "the last top strip, where the disc is 8 high";

    // A margin lets the strips reach out: fewer, wider rectangles.
    ScopeEffect loose(&owner, 0);
    loose.buildShape(48, 8);
    EXPECT_EQ(loose.getRects().size(), 5);
    EXPECT_EQ(loose.getRects()[0], Rect(-39, -39, 39, 39));
    EXPECT_EQ(loose.getRects()[1], Rect(39, -27, 48, 27));

    // When the central square already reaches the radius it stands alone.
    ScopeEffect square(&owner, 0);
    square.buildShape(10, 10);
    EXPECT_EQ(square.getRects().size(), 1);
    EXPECT_EQ(square.getRects()[0], Rect(-14, -14, 14, 14));
}

TEST(ScopeEffectShape, GlassInnerSquareAndSourceRect)
{
    SceneEnv env;
    GameMode owner;
    Orn::SmartPtr<Image> pFrame = FakeImageEnv::solid(8, 8, Color(9, 9, 9, 255));
    MagnifyingGlass glass(&owner, 2.0f, 90, 100, 1400, 1500, pFrame);
    EXPECT_EQ(glass.getInnerRect(), Rect(-70, -70, 70, 70));
    EXPECT_EQ(glass.getBounds(), Rect(-100, -100, 100, 100));
    glass.moveWindow(Point(400, 300));
    EXPECT_EQ(glass.getSourceRect(), Rect(365, 265, 435, 335));
    EXPECT_EQ(glass.getFrame()->getPosition(), Point(400, 300)) << "the frame follows the window";
    EXPECT_EQ(glass.getFrame()->getZOrder(), 1500);
    EXPECT_TRUE(owner.hasSprite(glass.getFrame()));
    owner.clearSprites();
}

TEST_F(ScopeEffectTest, PiecesFollowTheMouseAndShowTheEnlargedPixels)
{
    Orn::SmartPtr<Sprite> pSource = addSource(coordinatePicture(200, 150), 0, 0, 1);
    ScopeEffect effect(m_pOwner.get(), 100);
    effect.buildShape(40, 0);
    effect.setZoom(2.0f);
    effect.addSource(pSource, 3);

    for (Point mouse : { Point(60, 50), Point(61, 57), Point(130, 90) }) {
        SCOPED_TRACE(Orn::String::format("mouse %g,%g", mouse.x, mouse.y).getBuffer());
        effect.moveWindow(mouse);
        EXPECT_EQ(effect.getSourcePoint(), mouse);
        EXPECT_EQ(effect.getViewPoint(), mouse);
        ASSERT_FALSE(effect.getPieces().isEmpty());
        for (const Orn::SmartPtr<Sprite>& pPiece : effect.getPieces()) {
            EXPECT_EQ(pPiece->getZOrder(), 103);
            EXPECT_EQ(pPiece->getScaleX(), 2.0f);
            EXPECT_TRUE(m_pOwner->hasSprite(pPiece));
        }
        // Inside the central square every screen pixel shows the picture's
        // pixel at half the distance from the mouse.
        for (int dy = -26; dy < 26; dy += 5) {
            for (int dx = -26; dx < 26; dx += 3) {
                Color c;
                ASSERT_TRUE(shownAt(*m_pOwner, effect, mouse + Point(dx, dy), &c)) << dx << "," << dy;
                int nFloorX = dx >= 0 ? dx / 2 : -((-dx + 1) / 2);
                int nFloorY = dy >= 0 ? dy / 2 : -((-dy + 1) / 2);
                EXPECT_EQ(c,
                    Color(static_cast<std::uint8_t>(mouse.x + nFloorX), static_cast<std::uint8_t>(mouse.y + nFloorY), 7,
                        255))
                    << dx << "," << dy;
            }
        }
        // Nothing shows outside the window's outer square.
        Color c;
        EXPECT_FALSE(shownAt(*m_pOwner, effect, mouse + Point(41, 0), &c));
    }
}

TEST_F(ScopeEffectTest, AHalfScaleSourceShowsItsFullDetailAtZoomTwo)
{
    Orn::SmartPtr<Sprite> pSource = addSource(coordinatePicture(240, 200), 0, 0, 1);
    pSource->setScale(0.5f);
    MagnifyingGlass glass(m_pOwner.get(), 2.0f, 40, 40, 100, 200, FakeImageEnv::solid(4, 4, Color()));
    glass.addSource(pSource, 2);
    glass.moveWindow(Point(50, 40));
    ASSERT_FALSE(glass.getPieces().isEmpty());
    for (const Orn::SmartPtr<Sprite>& pPiece : glass.getPieces())
        EXPECT_EQ(pPiece->getScaleX(), 1.0f);
    // The screen point under the mouse shows the picture's own pixel there.
    Color c;
    ASSERT_TRUE(shownAt(*m_pOwner, glass, Point(50, 40), &c));
    EXPECT_EQ(c, Color(100, 80, 7, 255));
    ASSERT_TRUE(shownAt(*m_pOwner, glass, Point(60, 30), &c));
    EXPECT_EQ(c, Color(110, 70, 7, 255));
}

TEST_F(ScopeEffectTest, OnlySourcesUnderTheWindowAndOnTheScreenShow)
{
    Orn::SmartPtr<Sprite> pBack = addSource(coordinatePicture(200, 150), 0, 0, 1);
    // A small picture far to the right.
    Orn::SmartPtr<Sprite> pItem = addSource(FakeImageEnv::solid(10, 10, Color(255, 0, 0, 255)), 180, 20, 11);
    ScopeEffect effect(m_pOwner.get(), 100);
    effect.buildShape(20, 0);
    effect.setZoom(2.0f);
    effect.addSource(pBack, 3);
    effect.addSource(pItem, 13);
    auto piecesAtZ = [&](int nZ) {
        int n = 0;
        for (const Orn::SmartPtr<Sprite>& pPiece : effect.getPieces())
            n += pPiece->getZOrder() == nZ;
        return n;
    };

    effect.moveWindow(Point(40, 40));
    EXPECT_GT(piecesAtZ(103), 0);
    EXPECT_EQ(piecesAtZ(113), 0) << "the item is outside the window";
    effect.moveWindow(Point(180, 25));
    EXPECT_GT(piecesAtZ(113), 0) << "moving over it shows it again";
    Color c;
    ASSERT_TRUE(shownAt(*m_pOwner, effect, Point(182, 25), &c));
    EXPECT_EQ(c, Color(255, 0, 0, 255)) << "the item is drawn over the background";

    // A hidden item, or one taken off the screen, is not seen either.
    pItem->setVisible(false);
    effect.buildSprites();
    EXPECT_EQ(piecesAtZ(113), 0);
    pItem->setVisible(true);
    effect.buildSprites();
    EXPECT_GT(piecesAtZ(113), 0);
    m_pOwner->removeSprite(pItem);
    effect.buildSprites();
    EXPECT_EQ(piecesAtZ(113), 0);

    // Removing a source takes its pieces; a sprite that is no source is ignored.
    effect.removeSource(pBack);
    effect.removeSource(pBack);
    EXPECT_TRUE(effect.getPieces().isEmpty());
    EXPECT_EQ(effect.getSourceCount(), 1);
}

TEST_F(ScopeEffectTest, HiddenEffectKeepsItsOldPiecesUntilTheNextMove)
{
    Orn::SmartPtr<Sprite> pSource = addSource(coordinatePicture(200, 150), 0, 0, 1);
    MagnifyingGlass glass(m_pOwner.get(), 2.0f, 20, 24, 100, 200, FakeImageEnv::solid(4, 4, Color()));
    glass.addSource(pSource, 2);
    glass.moveWindow(Point(50, 50));
    std::string sAtFifty = describePieces(*m_pOwner, glass);
    Orn::List<Orn::SmartPtr<Sprite>> lOld = glass.getPieces();

    glass.setVisible(false);
    EXPECT_FALSE(glass.isVisible());
    EXPECT_FALSE(glass.getFrame()->isVisible());
    glass.moveWindow(Point(120, 90));
    EXPECT_EQ(glass.getPieces().size(), lOld.size());
    for (const Orn::SmartPtr<Sprite>& pPiece : glass.getPieces())
        EXPECT_FALSE(pPiece->isVisible());

    glass.setVisible(true);
    EXPECT_TRUE(glass.getFrame()->isVisible());
    EXPECT_EQ(describePieces(*m_pOwner, glass), sAtFifty) << "shown again where they were";
    glass.moveWindow(Point(120, 90));
    EXPECT_NE(describePieces(*m_pOwner, glass), sAtFifty);
    Color c;
    ASSERT_TRUE(shownAt(*m_pOwner, glass, Point(120, 90), &c));
    EXPECT_EQ(c, Color(120, 90, 7, 255));
}

TEST_F(ScopeEffectTest, ReusedPiecesGiveThePictureOfAFreshBuild)
{
    // A background, overlapping items of several z-orders, one at half
    // opacity and tinted, and the window moving over their edges, so that
    // pieces come and go and change their source.
    Orn::SmartPtr<Sprite> pBack = addSource(coordinatePicture(200, 150), 0, 0, 1);
    Orn::SmartPtr<Sprite> pA = addSource(FakeImageEnv::solid(30, 20, Color(255, 0, 0, 255)), 60, 40, 11);
    Orn::SmartPtr<Sprite> pB = addSource(FakeImageEnv::solid(20, 30, Color(0, 255, 0, 255)), 75, 45, 11);
    Orn::SmartPtr<Sprite> pC = addSource(FakeImageEnv::solid(16, 16, Color(0, 0, 255, 255)), 150, 100, 5);
    pB->setAlpha(0.5f);
    pB->setColor(Color(200, 100, 50, 255));
    Orn::List<Orn::SmartPtr<Sprite>> lSources(pBack, pA, pB, pC);
    auto makeEffect = [&]() {
        ScopeEffect* pEffect = new ScopeEffect(m_pOwner.get(), 1000);
        pEffect->buildShape(24, 2);
        pEffect->setZoom(2.0f);
        for (const Orn::SmartPtr<Sprite>& pSource : lSources)
            pEffect->addSource(pSource, pSource->getZOrder() + 2);
        return pEffect;
    };
    std::unique_ptr<ScopeEffect> pMoving(makeEffect());
    const Point path[] = { Point(10, 10), Point(70, 45), Point(72, 47), Point(90, 60), Point(160, 110), Point(199, 149),
        Point(230, 180), Point(80, 55), Point(80, 55), Point(5, 140) };
    int nRebuilds = pMoving->getRebuildCount();
    Orn::List<Orn::SmartPtr<Sprite>> lPrevious;
    int nReused = 0;
    for (const Point& p : path) {
        SCOPED_TRACE(Orn::String::format("at %g,%g", p.x, p.y).getBuffer());
        pMoving->moveWindow(p);
        std::unique_ptr<ScopeEffect> pFresh(makeEffect());
        pFresh->moveWindow(p);
        // Each effect's pieces, in the owner's drawing order.
        std::string sMoving = describePieces(*m_pOwner, *pMoving);
        std::string sFresh = describePieces(*m_pOwner, *pFresh);
        EXPECT_EQ(sMoving, sFresh);
        for (const Orn::SmartPtr<Sprite>& pPiece : pMoving->getPieces())
            nReused += lPrevious.contains(pPiece);
        lPrevious = pMoving->getPieces();
    }
    EXPECT_GT(nReused, 0) << "moves reuse the piece sprites";
    EXPECT_EQ(pMoving->getRebuildCount() - nRebuilds, 9) << "the repeated point built nothing";

    // A change of opacity alone reaches the pieces without a rebuild.
    pMoving->moveWindow(Point(80, 55));
    int nBefore = pMoving->getRebuildCount();
    pB->setAlpha(0.25f);
    pMoving->buildSprites();
    EXPECT_EQ(pMoving->getRebuildCount(), nBefore);
    std::unique_ptr<ScopeEffect> pFresh(makeEffect());
    pFresh->moveWindow(Point(80, 55));
    EXPECT_EQ(describePieces(*m_pOwner, *pMoving), describePieces(*m_pOwner, *pFresh));
    // A moved source is rebuilt.
    pA->setPosition(Point(66, 44));
    pMoving->buildSprites();
    EXPECT_EQ(pMoving->getRebuildCount(), nBefore + 1);
}

TEST(ScopeEffectLife, DeletingTakesPiecesAndFrameOffTheOwner)
{
    SceneEnv env;
    GameMode owner;
    Orn::SmartPtr<Sprite> pSource =
        owner.addSprite(Orn::SmartPtr<Sprite>(new Sprite(coordinatePicture(100, 100), Point(0, 0), 1)));
    MagnifyingGlass* pGlass = new MagnifyingGlass(&owner, 2.0f, 20, 24, 100, 200, FakeImageEnv::solid(4, 4, Color()));
    pGlass->addSource(pSource, 2);
    pGlass->moveWindow(Point(50, 50));
    ASSERT_GT(owner.getSprites().size(), 2);
    delete pGlass;
    EXPECT_EQ(owner.getSprites().size(), 1);
    owner.clearSprites();
}
