// frame_overdraw.cpp: what a rally frame of the match costs to draw on a software rasteriser,
// against one plain full-screen quad drawn in the same run, and where the frame's pixels go.
//
// The match is played by the bot (seeded) into an offscreen GL ES 2 context of 1136 x 640
// until a rally is under way, then the director is paused and the same frame is drawn again
// and again, each draw finished with glFinish; Mesa's rasteriser is held to one thread
// (LP_NUM_THREADS=1) so the figure is pixels, not parallelism.
//
// The baseline is the least a frame showing the court can cost, drawn without the engine: a
// program of its own (one texture lookup, no vertex colour), the court's background picture
// as the match shows it (unscaled, bottom-aligned) on one quad over the whole frame, smooth
// sampling, blending off, after a colour clear and nothing else. The same quad sampled nearest
// is printed beside it (the renderer samples pictures drawn texel for pixel that way).
//
// Timing: the variants are drawn in turn, round after round (seven rounds of eight draws
// each, after warm-up draws); a round's figure for a variant is its fastest draw, which
// leaves out what other processes on the core took; each ratio printed is the median over
// the rounds of the two variants' figures of the same round. Printed: milliseconds per frame
// and the ratio to the plain quad (goal: at most 1.2), the same frame drawn without the
// renderer's pixel shortcuts (the frame as drawn before them, see GLRenderer) and with
// colour and stencil cleared as frames once were, each layer's share (the frame's cost minus
// the cost of the same frame with that layer hidden: background, court (net, rackets,
// shuttlecock), figures, heads-up display), and the pixels of frames of the match with and
// without the shortcuts compared (they must be the same: exit 1 otherwise).
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchGame.h"
#include "EglPbuffer.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/InterNational.h"
#include "data/PublicData.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/Scene.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/io/UserDefault.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"
#include "Shared/GameRandom.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1136, kHeight = 640;
constexpr int kRounds = 7;
constexpr int kDrawsPerRound = 8;
constexpr int kRallyFrame = 400;
// Frames of the match, from its start to the measured frame, whose pixels are compared.
constexpr int kComparedEvery = 20;

// One way of drawing a frame, and its fastest draw in each round (milliseconds).
struct Variant {
    std::function<void()> draw;
    std::vector<double> roundMs;
};

double timedDraw(const std::function<void()>& draw) {
    const Clock::time_point t0 = Clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Draws the variants in turn, round after round, after warming each up.
void measure(std::vector<Variant*> variants) {
    for (Variant* v : variants) {
        for (int i = 0; i < 3; ++i) v->draw();
        glFinish();
        v->roundMs.clear();
    }
    for (int round = 0; round < kRounds; ++round)
        for (Variant* v : variants) {
            double best = 1e30;
            for (int i = 0; i < kDrawsPerRound; ++i) best = std::min(best, timedDraw(v->draw));
            v->roundMs.push_back(best);
        }
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The median over the rounds of a's figure over b's in the same round.
double ratio(const Variant& a, const Variant& b) {
    std::vector<double> r;
    for (size_t i = 0; i < a.roundMs.size() && i < b.roundMs.size(); ++i) r.push_back(a.roundMs[i] / b.roundMs[i]);
    return median(r);
}

// The baseline quad, drawn with GL alone: its own program, texture and buffer.
class PlainQuad {
public:
    // `pixels`: the picture's premultiplied RGBA rows, top to bottom; its bottom rows fill the
    // frame texel for pixel, as the match places its background.
    bool create(const std::vector<uint8_t>& pixels, int width, int height) {
        if (width < kWidth || height < kHeight) return false;
        const char* vertex = "attribute vec2 a_position;\nattribute vec2 a_texCoord;\nvarying mediump vec2 v_texCoord;\n"
                             "void main() {\n    gl_Position = vec4(a_position, 0.0, 1.0);\n    v_texCoord = a_texCoord;\n}\n";
        const char* fragment = "precision mediump float;\nvarying vec2 v_texCoord;\nuniform sampler2D u_texture;\n"
                               "void main() {\n    gl_FragColor = texture2D(u_texture, v_texCoord);\n}\n";
        program_ = glCreateProgram();
        for (auto [type, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program_, 0, "a_position");
        glBindAttribLocation(program_, 1, "a_texCoord");
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) return false;
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Clip-space corners and texture coordinates: the picture's bottom kHeight rows.
        const float top = static_cast<float>(height - kHeight) / static_cast<float>(height);
        const float right = static_cast<float>(kWidth) / static_cast<float>(width);
        const float quad[] = {-1, -1, 0, 1, 1, -1, right, 1, -1, 1, 0, top, 1, 1, right, top};
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        return glGetError() == GL_NO_ERROR;
    }
    ~PlainQuad() {
        glDeleteBuffers(1, &buffer_);
        glDeleteTextures(1, &texture_);
        glDeleteProgram(program_);
    }
    void draw(GLint filter) const {
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        for (GLuint a = 0; a < 3; ++a) glDisableVertexAttribArray(a);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

private:
    GLuint program_ = 0, texture_ = 0, buffer_ = 0;
};

void drawNode(engine::Renderer& r, engine::Node* node, const engine::GLView& view) {
    r.beginFrame(engine::Size(kWidth, kHeight), view.getViewportRect(), engine::Director::getInstance()->getWinSize(),
                 engine::Color4F(0, 0, 0, 1));
    node->visit(&r, engine::AffineTransform::identity());
    r.endFrame();
}

enum Layer { kBackground, kCourt, kFigures, kHud, kLayers };
const char* const kLayerNames[kLayers] = {"background", "court", "figures", "heads-up display"};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Which layer a child of the match layer belongs to, by its class and picture.
Layer layerOf(engine::Node* node) {
    const std::string cls = node->className();
    std::string frame;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) frame = sprite->inspectFrameName();
    if (startsWith(frame, "gameBg") || startsWith(frame, "s_gameBg")) return kBackground;
    if (cls == "Player" || frame == "player1.png") return kFigures;
    if (cls == "BallNet" || cls == "Racket" || cls == "Shuttlecock" || startsWith(frame, "BallNet") ||
        frame == "racket.png" || startsWith(frame, "shuttlecock"))
        return kCourt;
    return kHud;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "1", 1);
    gltest::EglPbuffer context;
    if (!context.create(kWidth, kHeight)) {
        std::printf("frame_overdraw: no offscreen GL ES 2 context (%s)\n", context.error().c_str());
        return 0;
    }
    BenchGame game(static_cast<float>(kWidth), static_cast<float>(kHeight), "overdraw");
    if (!game.ok()) return 1;
    const engine::GLView& view = *game.view;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<engine::GLRenderer>());
    engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
    GameRandom::seedAll(7);

    auto& gl = static_cast<engine::GLRenderer&>(*director->getRenderer());
    engine::Scene* scene = nullptr;
    // The frame drawn with and without the renderer's shortcuts: the same pixels.
    size_t comparedFrames = 0, differingPixels = 0;
    auto comparePixels = [&] {
        std::vector<uint8_t> with, without;
        int w = 0, h = 0;
        gl.setPixelShortcuts(false);
        drawNode(gl, scene, view);
        gl.readPixels(without, w, h);
        gl.setPixelShortcuts(true);
        drawNode(gl, scene, view);
        gl.readPixels(with, w, h);
        ++comparedFrames;
        for (size_t i = 0; i < with.size() && i < without.size(); i += 4)
            if (std::memcmp(&with[i], &without[i], 4) != 0) ++differingPixels;
        if (with.size() != without.size() || with.empty()) differingPixels += static_cast<size_t>(kWidth) * kHeight;
    };

    director->runWithScene(MatchStarter::scene(3, 5, true, 7));
    for (int f = 0; f < kRallyFrame; ++f) {
        director->mainLoop(1.f / 60.f);
        scene = director->getRunningScene();
        if (f % kComparedEvery == kComparedEvery - 1 && scene) comparePixels();
    }
    GameScene* match = MatchStarter::matchIn(director->getRunningScene());
    if (!match) {
        std::printf("frame_overdraw: the match did not start\n");
        return 1;
    }
    director->pause();
    scene = director->getRunningScene();

    engine::Sprite* background = engine::Sprite::create("gameBg0.png");
    PlainQuad plain;
    if (!background || !background->getTexture() ||
        !plain.create(background->getTexture()->getPixels(), background->getTexture()->getPixelsWide(),
                      background->getTexture()->getPixelsHigh())) {
        std::printf("frame_overdraw: the plain quad could not be made\n");
        return 1;
    }
    Variant frame{[&] { drawNode(gl, scene, view); }, {}};
    Variant unshortened{[&] {
                            gl.setPixelShortcuts(false);
                            drawNode(gl, scene, view);
                            gl.setPixelShortcuts(true);
                        },
                        {}};
    Variant cleared{[&] {
                        glClearColor(0, 0, 0, 1);
                        glClearStencil(0);
                        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                        drawNode(gl, scene, view);
                    },
                    {}};
    Variant quad{[&] { plain.draw(GL_LINEAR); }, {}};
    Variant nearestQuad{[&] { plain.draw(GL_NEAREST); }, {}};
    measure({&frame, &quad, &unshortened, &nearestQuad, &cleared});
    drawNode(gl, scene, view);
    const unsigned calls = gl.lastFrameStats().drawCalls;

    std::printf("frame_overdraw (1136 x 640, one rasteriser thread): rally frame %.2f ms (%u draw calls), one plain "
                "full-screen quad after a colour clear %.2f ms, ratio %.3f (goal <= 1.2)\n",
                median(frame.roundMs), calls, median(quad.roundMs), ratio(frame, quad));
    std::printf("  frame / the quad sampled nearest (%.2f ms): %.3f\n", median(nearestQuad.roundMs),
                ratio(frame, nearestQuad));
    std::printf("  the frame without the pixel shortcuts %.2f ms: ratio %.3f, this frame / that one %.3f\n",
                median(unshortened.roundMs), ratio(unshortened, quad), ratio(frame, unshortened));
    std::printf("  the frame with colour and stencil cleared as before %.2f ms: ratio %.3f\n", median(cleared.roundMs),
                ratio(cleared, quad));
    std::printf("  rounds (fastest draw of each, ms): frame");
    for (double ms : frame.roundMs) std::printf(" %.2f", ms);
    std::printf("; quad");
    for (double ms : quad.roundMs) std::printf(" %.2f", ms);
    std::printf("\n");

    std::vector<engine::Node*> children(match->getChildren().begin(), match->getChildren().end());
    for (int layer = 0; layer < kLayers; ++layer) {
        std::vector<engine::Node*> hidden;
        for (engine::Node* c : children)
            if (layerOf(c) == layer && c->isVisible()) hidden.push_back(c);
        Variant without{[&] {
                            for (engine::Node* c : hidden) c->setVisible(false);
                            drawNode(gl, scene, view);
                            for (engine::Node* c : hidden) c->setVisible(true);
                        },
                        {}};
        measure({&frame, &without, &quad});
        const double share = median(frame.roundMs) - median(without.roundMs);
        std::printf("  %-17s %5.2f ms (%4.1f%% of the frame, %4.2f plain quads), %zu nodes\n", kLayerNames[layer], share,
                    100.0 * share / median(frame.roundMs), share / median(quad.roundMs), hidden.size());
    }
    comparePixels();
    std::printf("  pixels with and without the shortcuts: %zu frames compared, %zu pixels differ\n", comparedFrames,
                differingPixels);
    director->resume();
    return differingPixels == 0 ? 0 : 1;
}
