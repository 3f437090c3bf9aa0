// The Flash control's container as this system has it: no control to host,
// every operation a no-op, and the movie's frame size from its SWF header.
#include "platform/flash/FlashWnd.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "platform/flash/SwfHeader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"

const char* const kFlashClassId = "{D27CDB6E-AE6D-11CF-96B8-444553540000}";
const char* const kFlashInterfaceId = "{D27CDB6C-AE6D-11CF-96B8-444553540000}";

// Starts with no control and an empty movie name.
CFlashWnd::CFlashWnd() : m_bTransparent(false), m_bChild(false), m_bControl(false) {}

CFlashWnd::~CFlashWnd() {}

bool CFlashWnd::isControlAvailable()
{
    // Neither the control's library nor a registered class exists here.
    return false;
}

// Keeps the movie name and the requested styles, then logs and fails every time; m_bControl stays
// false, so hasControl answers false, and a null class or name is logged as empty.
bool CFlashWnd::create(const char* pszClassId, int nExStyle, int nStyle, const char* pszMovieName)
{
    ORN_TRACE();
    m_sMovieName = pszMovieName ? pszMovieName : "";
    m_bTransparent = (nExStyle & FlashExStyleLayered) != 0;
    m_bChild = (nStyle & FlashStyleChild) != 0;
    m_bControl = false;
    logPrintf("S: Flash control %s not installed, movie '%s' not played\n", pszClassId ? pszClassId : "",
        m_sMovieName.getBuffer());
    return false;
}

void CFlashWnd::getMovieSize(int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // The name goes through the application's resource lookup; an empty path means no provider has
    // the movie.
    const Orn::String sName = pApp->getResourcePath(m_sMovieName.getBuffer(), nullptr);
    if (sName.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Resource %s not found", m_sMovieName.getBuffer()).getBuffer());
    Orn::SmartPtr<Orn::Resource> pMovie = pApp->getResource(sName.getBuffer());
    int nWidth = 0;
    int nHeight = 0;
    // When the header cannot be read the outputs are left untouched and the call throws instead.
    if (!SwfHeader::readFrameSize(pMovie->getData(), pMovie->getSize(), &nWidth, &nHeight))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Bad Flash movie %s", m_sMovieName.getBuffer()).getBuffer());
    // Either output pointer may be null, and only the size asked for is written.
    if (pnWidth)
        *pnWidth = nWidth;
    if (pnHeight)
        *pnHeight = nHeight;
}

// With no control these keep no state: actions do nothing and queries answer false, zero or an
// empty string.
void CFlashWnd::setWindowSize(int /*nWidth*/, int /*nHeight*/) {}

void CFlashWnd::showControl() {}

void CFlashWnd::draw(Sprite* /*pTarget*/) {}

bool CFlashWnd::isPlaying() { return false; }

void CFlashWnd::play() {}

void CFlashWnd::stopPlay() {}

void CFlashWnd::rewind() {}

void CFlashWnd::gotoFrame(int /*nFrame*/) {}

void CFlashWnd::gotoLabel(const char* /*pszLabel*/) {}

int CFlashWnd::getCurrentFrame() { return 0; }

int CFlashWnd::getTotalFrames() { return 0; }

Orn::String CFlashWnd::getCurrentLabel() { return Orn::String(); }
