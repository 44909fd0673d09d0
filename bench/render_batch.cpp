// render_batch.cpp: the cost of drawing a scene of 300 sprites through the scene graph and
// the renderer's batcher, against a hand-written single batch of the same 300 quads (the
// same corners, texture coordinates and colours computed in a plain loop and submitted in
// one call), both measured in the same run, frame by frame in turn.
//
// Scenes: 300 sprites of one atlas (one draw call), and 300 sprites alternating between two
// atlases in z-order (a draw call per sprite). Every sprite turns a little each frame, so
// every transform is computed anew. Backends: the null backend (the batcher's CPU cost
// alone) and, where an offscreen EGL context can be made, the GL ES 2 backend, each frame
// finished with glFinish. Figures per frame: wall time and the drawing thread's CPU time,
// draw calls, triangles and operator-new calls (0 is the goal in the steady state).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "EglPbuffer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/core/Log.h"
#include "engine/nodes/Node.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"

// Every operator new of the program is counted; only differences are read.
namespace {
std::atomic<long> g_news{0};
}  // namespace
void* operator new(std::size_t size) {
    ++g_news;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
static __attribute__((noinline)) void releaseBlock(void* p) noexcept { std::free(p); }
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }

namespace {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kFramesPerAtlas = 16;
constexpr float kFrameSide = 32.f;

// A 128 x 128 atlas of 16 frames of 32 x 32, of one base colour.
Texture2D* makeAtlas(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(128 * 128 * 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * 128 + x) * 4)];
            const bool inside = (x % 32 - 16) * (x % 32 - 16) + (y % 32 - 16) * (y % 32 - 16) < 225;
            const uint8_t a = inside ? 255 : 0;
            p[0] = inside ? r : 0;
            p[1] = inside ? g : 0;
            p[2] = inside ? b : 0;
            p[3] = a;
        }
    Texture2D* t = Texture2D::createWithPixels(std::move(px), 128, 128);
    t->retain();
    return t;
}

struct SpriteParams {
    Vec2 position;
    float rotation;
    float scale;
    int atlas;
    int frame;
};

class Bench {
public:
    Bench() {
        atlases_[0] = makeAtlas(230, 80, 40);
        atlases_[1] = makeAtlas(40, 120, 230);
        for (int a = 0; a < 2; ++a)
            for (int f = 0; f < kFramesPerAtlas; ++f) {
                SpriteFrame* frame = SpriteFrame::createWithTexture(
                    atlases_[a], Rect(static_cast<float>(f % 4) * kFrameSide, static_cast<float>(f / 4) * kFrameSide,
                                      kFrameSide, kFrameSide));
                frame->retain();
                frames_[a][f] = frame;
            }
        for (int i = 0; i < kSprites; ++i)
            params_.push_back({Vec2(20.f + static_cast<float>(i % 25) * 37.f, 20.f + static_cast<float>(i / 25) * 50.f),
                               static_cast<float>(i * 7 % 360), 0.8f + static_cast<float>(i % 5) * 0.1f, 0, i % kFramesPerAtlas});
        program_ = ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureColor);
        quads_.resize(kSprites);
    }
    ~Bench() {
        if (root_) root_->release();
        for (auto& row : frames_)
            for (SpriteFrame* f : row) f->release();
        for (Texture2D* t : atlases_) t->release();
        AutoreleasePool::current().drain();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // The scene: a root holding the 300 sprites, z-order = index; with two atlases every
    // other sprite takes its frame from the second one.
    void buildScene(bool twoAtlases) {
        if (root_) root_->release();
        root_ = Node::create();
        root_->retain();
        sprites_.clear();
        for (int i = 0; i < kSprites; ++i) {
            params_[static_cast<size_t>(i)].atlas = twoAtlases ? i % 2 : 0;
            const SpriteParams& p = params_[static_cast<size_t>(i)];
            Sprite* s = Sprite::createWithSpriteFrame(frames_[p.atlas][p.frame]);
            s->setPosition(p.position);
            s->setScale(p.scale);
            root_->addChild(s, i);
            sprites_.push_back(s);
        }
        AutoreleasePool::current().drain();
    }

    void turn(float degrees) {
        for (size_t i = 0; i < params_.size(); ++i) params_[i].rotation = std::fmod(params_[i].rotation + degrees, 360.f);
    }

    void drawScene(Renderer& r) {
        for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->setRotation(params_[i].rotation);
        begin(r);
        root_->visit(&r, AffineTransform::identity());
        r.endFrame();
    }

    // What a hand-written batch does: each quad's rotated, scaled corners around its
    // centre, its frame's texture coordinates and the colour, then one submission.
    void drawBaseline(Renderer& r) {
        begin(r);
        const float half = kFrameSide * 0.5f;
        const Color4B white(255, 255, 255, 255);
        for (size_t i = 0; i < params_.size(); ++i) {
            const SpriteParams& p = params_[i];
            const float rad = p.rotation * 0.017453292519943295f;
            const float c = std::cos(rad) * p.scale, s = std::sin(rad) * p.scale;
            auto corner = [&](float x, float y) { return Vec2(p.position.x + c * x + s * y, p.position.y - s * x + c * y); };
            const Quad& local = baselineTexCoords(p);
            Quad& q = quads_[i];
            q.bl = {corner(-half, -half), white, local.bl.texCoord};
            q.br = {corner(half, -half), white, local.br.texCoord};
            q.tl = {corner(-half, half), white, local.tl.texCoord};
            q.tr = {corner(half, half), white, local.tr.texCoord};
        }
        r.drawQuads(atlases_[0], program_, BlendFunc::alphaPremultiplied(), quads_.data(), quads_.size());
        r.endFrame();
    }

private:
    static void begin(Renderer& r) {
        r.beginFrame(Size(960, 640), Rect(0, 0, 960, 640), Size(960, 640), Color4F(0, 0, 0, 1));
    }
    // Texture coordinates of a frame, worked out by hand once.
    const Quad& baselineTexCoords(const SpriteParams& p) {
        Quad& q = texCoords_[p.frame];
        if (q.tr.texCoord.x == 0.f) {
            const float u0 = static_cast<float>(p.frame % 4) * 0.25f, v0 = static_cast<float>(p.frame / 4) * 0.25f;
            q.tl.texCoord = {u0, v0};
            q.tr.texCoord = {u0 + 0.25f, v0};
            q.bl.texCoord = {u0, v0 + 0.25f};
            q.br.texCoord = {u0 + 0.25f, v0 + 0.25f};
        }
        return q;
    }

    Texture2D* atlases_[2] = {};
    SpriteFrame* frames_[2][kFramesPerAtlas] = {};
    std::vector<SpriteParams> params_;
    Node* root_ = nullptr;
    std::vector<Sprite*> sprites_;
    const ShaderProgram* program_ = nullptr;
    std::vector<Quad> quads_;
    Quad texCoords_[kFramesPerAtlas] = {};
};

double threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

double wallNs() {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Figures {
    double sceneWall = 0, sceneCpu = 0, baseWall = 0, baseCpu = 0;
    unsigned drawCalls = 0, triangles = 0, baseDrawCalls = 0;
    double newsPerFrame = 0;
    bool valid = false;
};
// Results by [backend][scene] for the summary; backend 0 null, 1 GL; scene 0 one atlas.
Figures g_figures[2][2];

std::unique_ptr<gltest::EglPbuffer> g_context;
std::unique_ptr<GLRenderer> g_glRenderer;

void runFrames(benchmark::State& state, Renderer& renderer, bool gl, bool twoAtlases) {
    Bench bench;
    bench.buildScene(twoAtlases);
    // Warm up: uploads, programs, buffers reach their steady sizes.
    for (int i = 0; i < 3; ++i) {
        bench.drawScene(renderer);
        bench.drawBaseline(renderer);
    }
    if (gl) glFinish();
    double sw = 0, sc = 0, bw = 0, bc = 0;
    long frames = 0, news = 0;
    unsigned calls = 0, triangles = 0, baseCalls = 0;
    for (auto _ : state) {
        bench.turn(0.5f);
        const long n0 = g_news.load();
        double w0 = wallNs(), c0 = threadCpuNs();
        bench.drawScene(renderer);
        if (gl) glFinish();
        double w1 = wallNs(), c1 = threadCpuNs();
        news += g_news.load() - n0;
        calls = renderer.lastFrameStats().drawCalls;
        triangles = renderer.lastFrameStats().triangles;
        bench.drawBaseline(renderer);
        if (gl) glFinish();
        const double w2 = wallNs(), c2 = threadCpuNs();
        baseCalls = renderer.lastFrameStats().drawCalls;
        sw += w1 - w0;
        sc += c1 - c0;
        bw += w2 - w1;
        bc += c2 - c1;
        ++frames;
    }
    Figures& f = g_figures[gl ? 1 : 0][twoAtlases ? 1 : 0];
    f.sceneWall = sw / frames;
    f.sceneCpu = sc / frames;
    f.baseWall = bw / frames;
    f.baseCpu = bc / frames;
    f.drawCalls = calls;
    f.triangles = triangles;
    f.baseDrawCalls = baseCalls;
    f.newsPerFrame = static_cast<double>(news) / static_cast<double>(frames);
    f.valid = true;
    state.counters["draw_calls"] = calls;
    state.counters["triangles"] = triangles;
    state.counters["scene_cpu_us"] = f.sceneCpu / 1e3;
    state.counters["baseline_cpu_us"] = f.baseCpu / 1e3;
    state.counters["cpu_ratio"] = f.sceneCpu / f.baseCpu;
    state.counters["news_per_frame"] = f.newsPerFrame;
}

void BM_Null(benchmark::State& state) {
    NullRenderer renderer;
    runFrames(state, renderer, false, state.range(0) == 2);
}

void BM_GL(benchmark::State& state) { runFrames(state, *g_glRenderer, true, state.range(0) == 2); }

}  // namespace

BENCHMARK(BM_Null)->Arg(1)->Arg(2)->ArgName("atlases")->MinTime(1.0);

int main(int argc, char** argv) {
    setLogQuiet(true);
    g_context = std::make_unique<gltest::EglPbuffer>();
    const bool haveGL = g_context->create(960, 640);
    if (haveGL) {
        g_glRenderer = std::make_unique<GLRenderer>();
        benchmark::RegisterBenchmark("BM_GL", BM_GL)->Arg(1)->Arg(2)->ArgName("atlases")->MinTime(1.0);
    } else {
        std::printf("render_batch: no offscreen GL ES 2 context (%s); null backend only\n", g_context->error().c_str());
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const char* backends[2] = {"null", "gles2"};
    const char* scenes[2] = {"one atlas", "two atlases alternating"};
    for (int b = 0; b < 2; ++b)
        for (int s = 0; s < 2; ++s) {
            const Figures& f = g_figures[b][s];
            if (!f.valid) continue;
            std::printf(
                "render_batch %s, %s: %u draw calls, %u triangles; per frame %.1f us CPU / %.1f us wall against the "
                "single-batch baseline's %.1f us CPU / %.1f us wall (%u call); ratio %.2f CPU, %.2f wall; %.1f "
                "allocations per frame\n",
                backends[b], scenes[s], f.drawCalls, f.triangles, f.sceneCpu / 1e3, f.sceneWall / 1e3, f.baseCpu / 1e3,
                f.baseWall / 1e3, f.baseDrawCalls, f.sceneCpu / f.baseCpu, f.sceneWall / f.baseWall, f.newsPerFrame);
        }
    const Figures& goal = g_figures[haveGL ? 1 : 0][0];
    if (goal.valid)
        std::printf("render_batch goal (one atlas: 1 draw call, CPU within 1.5x of the baseline, %s): %s\n",
                    backends[haveGL ? 1 : 0],
                    goal.drawCalls == 1 && goal.sceneCpu <= 1.5 * goal.baseCpu ? "met" : "NOT met");
    g_glRenderer.reset();
    g_context.reset();
    return 0;
}
