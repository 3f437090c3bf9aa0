// The table layout dialogs are built with: visual objects in rows of cells,
// columns and rows sized from their contents, objects placed by alignment
// and stacked above the table, an optional theme frame that follows the
// table, and sprites pinned to the corners and edges of its box.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/IVisualObject.h"
#include "tessel/graphics/Rect.h"
#include "tessel/ui/widgets/TableCell.h"

class GameMode;

// Which sizes setSizeWH records.
enum { TableSizeWidth = 1, TableSizeHeight = 2 };

// Held through Orn::SmartPtr. A table draws nothing itself: the sprites put
// into its cells are added to its mode (when they are in no screen yet),
// and its frame is a second table of frame-piece sprites the theme builds
// in the same mode. Tables nest: a cell may hold a table, counted with its
// frame.
//
// Building (addRow, addCell, addLayer) works on the last row and its last
// cell and does not lay the table out; its owner calls relayout. Measuring
// is cached until a layer, a spacing, a requested size or relayout changes
// it. Laying out happens on relayout, the spacing setters, the position
// setters and setZOrder: objects are placed, the frame is built, moved,
// restacked or dropped, and the attached sprites follow. The frame is built
// anew only when its borders or fitted size change.
//
// The mode is not owned; the table's sprites stay in it until detach, clear
// or clearRows takes them out (or the destructor, with setClearOnDestroy).
// Main thread only.
class Table : public IVisualObject {
public:
    typedef Orn::List<Orn::SmartPtr<Cell>> Row;

    explicit Table(GameMode* pMode);
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // --- Building ---
    void addRow();
    // A row is added first when there is none. nSpan is at least 1.
    void addCell(int nSpan);
    // Into the last cell (a missing row and cell are added). A sprite in no
    // screen is added to the table's mode; a table is also remembered as a
    // nested table. Unmeasures the table.
    void addLayer(Orn::SmartPtr<IVisualObject> pObject, int nFlags);
    // Flags of the last cell (CellFixedWidth, CellHotSpot); a missing row
    // and cell are added.
    void setCellFlags(int nFlags);
    // Registers the object of the last layer of the last cell under the
    // name (replacing an object of that name); nothing without a layer.
    void setLayerName(const char* pszName);
    // Pins the sprite to an anchor of the table's box and positions every
    // attached sprite; an AnimSprite gets a controller that plays it. The
    // caller adds the sprite to the mode.
    void attachSprite(Orn::SmartPtr<Sprite> pSprite, int nFlags, int nZOffset);

    // --- Queries ---
    int getRowCount() const { return m_lRows.size(); }
    // Indices out of range throw the list's FatalErrorException.
    int getCellCount(int nRow);
    int getLayerCount(int nRow, int nCol);
    Orn::SmartPtr<IVisualObject> getLayerObject(int nRow, int nCol, int nLayer);
    // This table's names first, then each nested table in the order added
    // (depth first); null when none has it.
    Orn::SmartPtr<IVisualObject> findObject(const char* pszName);
    // Row, cell and layer order. With bRecursive: first the frame's sprites
    // (when the frame is shown), and nested tables' sprites in their place.
    // Attached sprites are not included.
    Orn::List<Orn::SmartPtr<Sprite>> getSprites(bool bRecursive);
    Orn::List<Orn::SmartPtr<Sprite>> getAttachedSprites();
    Orn::SmartPtr<Table> getFrameTable() const { return m_pFrameTable; }
    GameMode* getMode() const { return m_pMode; }
    int getSizeFlags() const { return m_nSizeFlags; }
    Orn::String getName() const { return m_sName; }
    // Frame bookkeeping: the key of the frame last built, "" for none.
    Orn::String getFrameSpec() const { return m_sOldFrameSpec; }
    bool isFrameVisible() const { return m_bFrameVisible; }
    Orn::String getFrameStyle() const { return m_sFrameStyle; }

    // --- Settings ---
    // Each spacing setter unmeasures the table and lays it out.
    void setSpacing(int nSpacing);
    void setRowSpacing(int nSpacing);
    void setColumnSpacing(int nSpacing);
    // TableSizeWidth, TableSizeHeight (both at first). No layout.
    void setSizeFlags(int nFlags) { m_nSizeFlags = nFlags; }
    // The setters below take effect at the next layout.
    void setFrameVisible(bool bVisible) { m_bFrameVisible = bVisible; }
    // Also shows the frame. "" is the theme's unnamed style.
    void setFrameStyle(const char* pszStyle);
    // Room between the content and the frame on each side.
    void setFramePadding(int nTop, int nLeft, int nBottom, int nRight);
    // A cell's first layer lies nBase above the table's z-order, each
    // further layer nStep higher (3 and 10 at first).
    void setZOrderSteps(int nBase, int nStep);
    void setClearOnDestroy(bool bClear) { m_bClearOnDestroy = bClear; }
    // A name for the owner; the table never reads it.
    void setName(const char* pszName) { m_sName = pszName; }
    // A coloured sprite behind every cell and row from the next layout on;
    // for finding layout faults by eye. Off at first.
    void setDebug(bool bDebug) { m_bDebug = bDebug; }
    // Unmeasures the table and every table nested in it, and lays it out:
    // each is measured anew, a few times at most whatever the depth.
    void relayout();

    // --- IVisualObject ---
    // The content's size, measured first when needed (no frame, no padding).
    Point getSize() override;
    void getSizeWH(int* pnWidth, int* pnHeight) override;
    // Records the requested width and height as minimums, as the size
    // flags allow, and unmeasures the table; minimums the table is already
    // measured with change nothing. No layout.
    void setSize(const Point& size) override;
    void setSizeWH(int nWidth, int nHeight) override;
    // The content's top-left corner. Setting it lays the table out.
    Point getPosition() override;
    void setPosition(const Point& p) override;
    int getZOrder() override { return m_nZOrder; }
    // Lays the table out.
    void setZOrder(int nZOrder) override;
    bool isVisible() override { return m_bVisible; }
    // Also every cell object, the frame and the attached sprites.
    void setVisible(bool bVisible) override;
    // Passed on to every cell object and the frame.
    void setClipRect(const Rect& rect) override;
    void clearClipRect() override;

    // --- Sizes and positions with the frame ---
    // With bWithFrame and the frame shown, the size counts the style's
    // borders (not the padding), and the position is the frame's outer
    // corner.
    void getSizeWithFrame(int* pnWidth, int* pnHeight, bool bWithFrame);
    void setSizeWithFrame(int nWidth, int nHeight, bool bWithFrame);
    void setPositionWithFrame(int x, int y, bool bWithFrame);

    // --- Tear-down ---
    // Takes every cell sprite (nested tables recursively) and every
    // attached sprite out of the mode; the layers let go of their objects,
    // the attached list is emptied. Rows, cells and the frame stay.
    void detach();
    // As detach, clearing nested tables; then the frame is switched off and
    // its table cleared and dropped.
    void clear();
    // detach, then every row goes (and with them the names and nested
    // tables they held).
    void clearRows();

    // Four blanks per level of tables being measured or laid out.
    static Orn::String getIndent();

private:
    Cell* lastCell();
    // This table and the tables nested in it are measured anew when next
    // asked their size.
    void unmeasure();
    void measure();
    // Measuring if needed, the frame, the objects, the attached sprites.
    void layout();
    void placeObjects();
    void positionAttachedSprites();
    void updateFrame();
    // Drops the frame's table (detaching its sprites) and its key.
    void dropFrame(bool bClear);
    void removeDebugSprites();
    void addDebugSprite(int x, int y, int w, int h, int nLow, int nHigh);

    Orn::List<Orn::SmartPtr<Row>> m_lRows;
    Point m_position;
    bool m_bVisible;
    int m_nWidth;
    int m_nHeight;
    bool m_bMeasured;
    int m_nMinWidth;
    int m_nMinHeight;
    int m_nColSpacing;
    int m_nRowSpacing;
    bool m_bFrameVisible;
    int m_nZOrder;
    bool m_bClearOnDestroy;
    Orn::SmartPtr<Table> m_pFrameTable;
    Orn::String m_sFrameStyle;
    Orn::String m_sOldFrameSpec;
    Orn::List<AttachedSprite*> m_lAttached;
    GameMode* m_pMode;
    int m_nSizeFlags;
    Orn::List<Orn::SmartPtr<Sprite>> m_lDebugSprites;
    bool m_bDebug;
    Rect m_rcFramePadding;
    Orn::Hash<Orn::String, Orn::SmartPtr<IVisualObject>> m_hNames;
    Orn::List<Orn::SmartPtr<Table>> m_lTables;
    int m_nZBase;
    int m_nZStep;
    Orn::String m_sName;
};

// For any visual object: a table's frame-aware operation with the frame
// counted, else getSizeWH, setSizeWH or setPositionI. Null objects are
// passed over (the size is 0 x 0).
void getSizeWithFrame(IVisualObject* pObject, int* pnWidth, int* pnHeight);
void setSizeWithFrame(IVisualObject* pObject, int nWidth, int nHeight);
void setPositionWithFrame(IVisualObject* pObject, int x, int y);
