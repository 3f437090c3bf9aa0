// The floor the frame benchmarks measure the driver against: a minimal
// hand-written OpenGL frame (one vertex array, the quads drawn in runs of
// one texture and blending, only the state the picture needs) drawn into a
// render texture and presented as the driver does. FrameBench gives it its
// scene's quads; HandWrittenFrame.h gives it a game screen's sprites.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include "platform/d3d8/D3D8GL.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

class HandWrittenGL {
public:
    static const int kWidth = 800;
    static const int kHeight = 600;

    // The render texture the frame is drawn into; needs the application's
    // window (OpenGL context) open.
    explicit HandWrittenGL(GameApp* pApp) : m_pApp(pApp)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glGenTextures(1, &m_nTarget);
        glBindTexture(GL_TEXTURE_2D, m_nTarget);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 1024, 1024, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_nFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_nTarget, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // A texture of the pixels (GL_RGB or GL_RGBA bytes), filtered linearly
    // and clamped at its edges.
    static GLuint makeTexture(int w, int h, GLenum format, const void* pPixels)
    {
        GLuint n = 0;
        glGenTextures(1, &n);
        glBindTexture(GL_TEXTURE_2D, n);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RGB ? GL_RGB8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
            pPixels);
        return n;
    }

    // A new frame: no quads yet.
    void begin()
    {
        m_vertices.clear();
        m_runs.clear();
    }

    // The quad (x0, y0)-(x1, y1) with its texture coordinates, in the
    // texture, blended over (or added to, bAdditive) what is below.
    void quad(GLuint nTexture, bool bAdditive, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
        float v1, uint32_t nColor)
    {
        const int nFirst = static_cast<int>(m_vertices.size());
        Vertex a { x0, y0, nColor, u0, v0 }, b { x1, y0, nColor, u1, v0 }, d { x0, y1, nColor, u0, v1 },
            e { x1, y1, nColor, u1, v1 };
        m_vertices.insert(m_vertices.end(), { a, b, d, b, e, d });
        addRun(nTexture, bAdditive, nFirst);
    }

    // The same quad turned by the degrees about (0, 0), scaled, then moved
    // to (px, py).
    void turnedQuad(GLuint nTexture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
        float fRotation, float fScale, float px, float py)
    {
        const int nFirst = static_cast<int>(m_vertices.size());
        appendTurned(x0, y0, x1, y1, u0, v0, u1, v1, fRotation, fScale, px, py);
        addRun(nTexture, false, nFirst);
    }

    // The frame's quads drawn into the render texture, which is presented
    // on the window; swapped and finished.
    void draw()
    {
        // The picture from the render texture (bottom row first).
        const int nPresentFirst = static_cast<int>(m_vertices.size());
        appendTurned(0, 0, kWidth, kHeight, 0, 1, kWidth / 1024.0f, 1 - kHeight / 1024.0f, 0, 1, 0, 0);

        glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
        glViewport(0, 1024 - kHeight, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        bool bAdditive = false;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        const uint8_t* pBase = reinterpret_cast<const uint8_t*>(m_vertices.data());
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), pBase);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), pBase + 8);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), pBase + 12);
        for (const Run& run : m_runs) {
            if (run.bAdditive != bAdditive) {
                bAdditive = run.bAdditive;
                glBlendFunc(GL_SRC_ALPHA, bAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            }
            glBindTexture(GL_TEXTURE_2D, run.nTexture);
            glDrawArrays(GL_TRIANGLES, run.nFirst, run.nCount);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (bAdditive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, m_nTarget);
        glDrawArrays(GL_TRIANGLES, nPresentFirst, 6);
        SDL_GL_SwapBuffers();
        glFinish();
        // The driver's device sends its state again next time.
        D3D8InvalidateGLState(static_cast<D3D8VideoDriver*>(m_pApp->getVideoDriver())->getDevice());
    }

    // Of the last frame drawn, the present quad included.
    size_t quadCount() const { return m_vertices.size() / 6; }

private:
    struct Vertex {
        float x, y;
        uint32_t color;
        float u, v;
    };
    struct Run {
        GLuint nTexture;
        bool bAdditive;
        int nFirst, nCount;
    };

    void appendTurned(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, float fRotation,
        float fScale, float px, float py)
    {
        const float c = std::cos(fRotation * 3.14159265f / 180.0f) * fScale;
        const float s = std::sin(fRotation * 3.14159265f / 180.0f) * fScale;
        auto at = [&](float x, float y, float u, float v) {
            return Vertex { x * c - y * s + px, x * s + y * c + py, 0xFFFFFFFFu, u, v };
        };
        Vertex a = at(x0, y0, u0, v0), b = at(x1, y0, u1, v0), d = at(x0, y1, u0, v1), e = at(x1, y1, u1, v1);
        m_vertices.insert(m_vertices.end(), { a, b, d, b, e, d });
    }

    void addRun(GLuint nTexture, bool bAdditive, int nFirst)
    {
        const int nCount = static_cast<int>(m_vertices.size()) - nFirst;
        if (!m_runs.empty() && m_runs.back().nTexture == nTexture && m_runs.back().bAdditive == bAdditive)
            m_runs.back().nCount += nCount;
        else
            m_runs.push_back({ nTexture, bAdditive, nFirst, nCount });
    }

    GameApp* m_pApp;
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    GLuint m_nTarget = 0, m_nFramebuffer = 0;
};
