// The tile record of the 3-D video drivers: array upkeep and build numbers.
#include "tessel/sdl/video/Drv3DTileData.h"

#include "orn2/CallTrace.h"

namespace {

// Shared by every tile set; nextBuildId pre-increments it, so the first id handed out is 1 and 0
// can keep meaning "no build yet".
int s_nLastBuildId = 0;

} // namespace

Drv3DTileData::Drv3DTileData()
    : m_nBuiltStamp(-1),
      m_nBuiltResets(0),
      m_nCount(0),
      m_pU(nullptr),
      m_pV(nullptr),
      m_pX(nullptr),
      m_pY(nullptr),
      m_pDrawn(nullptr),
      m_pOpaque(nullptr),
      m_bOpaque(false),
      m_nTextureWidth(0),
      m_nTextureHeight(0),
      m_nBuildId(0)
{
}

Drv3DTileData::~Drv3DTileData()
{
    ORN_TRACE();
    freeArrays();
}

void Drv3DTileData::freeArrays()
{
    delete[] m_pU;
    delete[] m_pV;
    delete[] m_pX;
    delete[] m_pY;
    delete[] m_pDrawn;
    delete[] m_pOpaque;
    // Nulling after delete lets clear, allocate and the destructor free the arrays in any order
    // without deleting one twice.
    m_pU = m_pV = m_pX = m_pY = m_pDrawn = nullptr;
    m_pOpaque = nullptr;
}

void Drv3DTileData::allocate(int nCount)
{
    ORN_TRACE();
    freeArrays();
    // A negative count is taken as 0, which leaves every array pointer null.
    m_nCount = nCount > 0 ? nCount : 0;
    if (m_nCount == 0)
        return;
    // Each array holds four floats per tile (m_pDrawn holds left, top, right, bottom); 3 tiles
    // give 12 floats, and m_pOpaque gets one byte per tile. The trailing () fills them all with
    // zeros.
    const int nCorners = 4 * m_nCount;
    m_pU = new float[nCorners]();
    m_pV = new float[nCorners]();
    m_pX = new float[nCorners]();
    m_pY = new float[nCorners]();
    m_pDrawn = new float[nCorners]();
    m_pOpaque = new unsigned char[m_nCount]();
}

void Drv3DTileData::clear()
{
    ORN_TRACE();
    freeArrays();
    m_nCount = 0;
    m_nTextureWidth = 0;
    m_nTextureHeight = 0;
    // m_nBuildId and m_nBuiltResets are kept as they were.
    m_nBuiltStamp = -1;
    m_bOpaque = false;
}

int Drv3DTileData::nextBuildId() { return ++s_nLastBuildId; }
