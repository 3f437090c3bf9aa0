// A round window over the scene that shows an enlarged part of it: the window
// is a set of rectangles approximating a disc, and every registered scene
// sprite is shown through it as one piece sprite per rectangle.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

class GameMode;

// There is no render target: each piece is a sprite of a sub-image (shared
// pixels, no copy) of a source sprite's image, scaled by the source's scale
// times the zoom and placed at its rectangle of the window. A plain polymorphic
// object held through plain pointers; whoever keeps it deletes it, which takes
// its pieces off the owner. Main thread only.
//
// The pieces are rebuilt only when something they show changed: the window's
// place, the zoom, the shape, the sources, or a source's picture, placement,
// scale or presence on the screen. Otherwise a build only brings the pieces'
// opacity and tint in line with their sources. A rebuild reuses the piece
// sprites (and a piece's sub-image when it still shows the same part), so a
// move costs little more than the sub-images of the rectangles that overlap
// a source's pixels.
class ScopeEffect {
public:
    // The pieces go to the owner's sprites with z-orders from nBaseZ up. The
    // window has no shape until buildShape.
    ScopeEffect(GameMode* pOwner, int nBaseZ);
    // Takes the pieces off the owner.
    virtual ~ScopeEffect();
    ScopeEffect(const ScopeEffect&) = delete;
    ScopeEffect& operator=(const ScopeEffect&) = delete;

    // The window: a disc of the radius, whose rectangles may reach out by
    // the margin (a wider margin gives fewer, larger rectangles). The
    // rectangles are relative to the window's centre, right and bottom
    // inclusive; the bounds are the square of radius + margin around it.
    virtual void buildShape(int nRadius, int nMargin);
    virtual void setZoom(float fZoom);
    // A scene sprite to show through the window; its pieces get the z-order
    // nBaseZ + nZOffset. Only a source that is visible and held by the owner
    // shows: a hidden item or one out of play is not seen through the glass.
    virtual void addSource(Orn::SmartPtr<Sprite> pSprite, int nZOffset);
    // A sprite that is not a source is ignored.
    virtual void removeSource(Orn::SmartPtr<Sprite> pSprite);
    // The window at the point, magnifying the scene under that same point;
    // builds once.
    virtual void moveWindow(const Point& p);
    // The scene point under the window's centre.
    virtual void moveTo(const Point& p);
    // The screen point where the window's centre is drawn.
    virtual void setViewPoint(const Point& p);
    virtual bool isVisible();
    // Shows or hides the pieces as they are; while hidden nothing is built,
    // so showing again shows the last view until the next build.
    virtual void setVisible(bool bVisible);
    // Brings the pieces up to date (see above). Does nothing while hidden or
    // while a build is held.
    virtual void buildSprites();

    const Orn::List<Rect>& getRects() const { return m_lRects; }
    Rect getBounds() const { return m_rcBounds; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getPieces() const { return m_lPieces; }
    int getSourceCount() const { return m_lSources.size(); }
    Point getSourcePoint() const { return m_ptSource; }
    Point getViewPoint() const { return m_ptView; }
    float getZoom() const { return m_fZoom; }
    // How many builds made or remade pieces (those that only refreshed
    // opacity and tint are not counted).
    int getRebuildCount() const { return m_nRebuilds; }

protected:
    // Not owned.
    GameMode* m_pOwner;
    int m_nBaseZ;
    // In window coordinates, right and bottom inclusive.
    Orn::List<Rect> m_lRects;
    Rect m_rcBounds;
    // The sources in registration order, and the z-offset of each one's pieces.
    Orn::List<Orn::SmartPtr<Sprite>> m_lSources;
    Orn::List<int> m_lSourceZ;
    bool m_bVisible;
    // The pieces of the current view, as the owner holds them.
    Orn::List<Orn::SmartPtr<Sprite>> m_lPieces;
    Point m_ptSource;
    Point m_ptView;
    float m_fZoom;
    // Set while several settings change together.
    bool m_bHoldBuild;

private:
    // What a source looked like when its pieces were built.
    struct SourceLook {
        Orn::SmartPtr<Image> m_pImage;
        Orn::SmartPtr<Image> m_pDrawnImage;
        Point m_ptPosition;
        float m_fScaleX;
        float m_fScaleY;
        float m_fRotation;
        Point m_ptHotSpot;
        Rect m_rcPixels;
        bool m_bShown;
        bool operator==(const SourceLook& o) const;
    };
    // One piece as the build wants it.
    struct PieceSpec {
        // Not counted: a build only refreshes pieces whose sources are all
        // still registered.
        Sprite* m_pSource;
        Orn::SmartPtr<Image> m_pSourceImage;
        Rect m_rcSource;
        Point m_ptPosition;
        int m_nZOrder;
        float m_fScaleX;
        float m_fScaleY;
    };

    static SourceLook lookOf(Sprite* pSprite, GameMode* pOwner);
    // The pieces every source wants, in source and rectangle order.
    void collectPieces(const Orn::List<SourceLook>& lLooks);
    // Makes the piece sprites match m_lWanted, reusing what exists.
    void applyPieces();
    // Opacity and tint of each piece from its source.
    void refreshPieceColors();
    void forgetBuild();

    // The sources' looks and the view the pieces were built for; changing
    // the shape or the sources clears m_bBuilt.
    Orn::List<SourceLook> m_lBuiltLooks;
    Point m_ptBuiltSource;
    Point m_ptBuiltView;
    float m_fBuiltZoom;
    bool m_bBuilt;
    // Parallel to m_lPieces: what each piece shows.
    Orn::List<PieceSpec> m_lPieceSpecs;
    // Scratch of the current build (its first m_nWanted entries).
    Orn::List<PieceSpec> m_lWanted;
    int m_nWanted;
    int m_nRebuilds;
};
