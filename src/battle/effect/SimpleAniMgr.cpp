/*
 * Builds keyed animations for pick-ups, skill cut-ins and status banners. Each create method loads
 * its textures from files or from an archive, appends keys of position, duration and alpha, sets
 * the playback flags and hands the new animation over. Nothing is kept here and nothing is
 * started: the caller has to call play(), as the HP and experience numbers do. Methods that share
 * a motion go through the helpers above them, so a change to a helper reaches each of those.
 */
#include "battle/effect/SimpleAniMgr.h"

namespace {

using Ani = SimpleAniMgr::Ani;

// Frame durations of the effect timelines: whole and half multiples of a 24th of a second, as authored.
constexpr float k24th = 0.04167f;
constexpr float k8th = 0.12501f;
// Five 24ths of a second, slightly more than a fifth.
constexpr float k5th = 0.20835f;
constexpr float kQuarter = 0.25002f;
// Ten 24ths, about 0.42 s, so longer than a third of a second.
constexpr float kThird = 0.4167f;
constexpr float kHalf = 0.50004f;
constexpr float kPose = 0.62505f;
constexpr float kLong = 0.8334f;
constexpr float kSecond = 1.00008f;
// A tenth of k24th, for changes too quick to be seen as steps.
constexpr float kTick = 0.004167f;
// Six half turns: the pick-up light spins as it fades.
constexpr float kSpin = 18.849556f;
// The cut-in's frames are a little wider than high.
constexpr engine::Point kCutInScale{1.11f, 1};
// Slide-ins enter from the right edge of the design width.
constexpr float kSlideFrom = 1066;

// The key lists fill these fields by position, so reordering them would change the animations.
// Position is an offset with y running down, and texture is an index into the animation's own
// textures.
struct Key {
    engine::Point position;
    float duration;
    float alpha = 1;
    int texture = 0;
    engine::Point scale{1, 1};
    float angle = 0;
};

Ani fromFiles(const std::vector<std::string>& files, engine::Point point = {}) {
    auto ani = engine::make<SimpleAnimation>();
    ani->initWithTextureArray(files, point);
    return ani;
}

Ani fromArchive(const std::string& name, engine::Point point = {}) {
    auto ani = engine::make<SimpleAnimation>();
    ani->initWithTextureFileByRandomReader(name, point);
    return ani;
}

Ani fromEither(const std::string& name, engine::Point point, bool archive) {
    return archive ? fromArchive(name, point) : fromFiles({name}, point);
}

// Keys are appended in list order. By default the result interpolates and neither loops nor
// retains.
Ani withKeys(Ani ani, std::initializer_list<Key> keys, bool interpolation = true, bool loop = false,
             bool retain = false) {
    for (const Key& k : keys) ani->addFrame(k.texture, k.position, k.duration, k.scale, k.angle, k.alpha);
    ani->setInterpolation(interpolation);
    ani->setLoop(loop);
    ani->setRetain(retain);
    return ani;
}

// The rise and fade of a pick-up label.
Ani riseAndFade(Ani ani) {
    // The durations add up to about 1.79 s, which also sets how long HP, MP and experience numbers
    // last, as they end with this animation.
    return withKeys(std::move(ani), {{{0, 0}, kHalf},
                                     {{0, -16}, k5th},
                                     {{0, -32}, k5th},
                                     {{0, -40}, k5th, 0.91f},
                                     {{0, -52}, k5th, 0.78f},
                                     {{0, -68}, k5th, 0.59f},
                                     {{0, -86}, k5th, 0.48f},
                                     {{0, -122}, k24th, 0}});
}

// Two keys of ten 24ths each, so one round takes about 0.83 s.
Ani bob(Ani ani) { return withKeys(std::move(ani), {{{0, 0}, kThird}, {{0, -8}, kThird}}, true, true); }

float mirror(int d) { return d == 0 ? 1.0f : -1.0f; }

// Four quick background frames, then the last texture holds and fades out.
Ani sequenceThenHold(Ani ani, int flashes, float hold, float fade) {
    // Textures 0 to flashes - 1 get one short key each and texture number flashes takes the rest,
    // so the animation needs flashes + 1 textures.
    for (int i = 0; i < flashes; ++i) ani->addFrame(i, {0, 0}, k24th, kCutInScale, 0, 1);
    ani->addFrame(flashes, {0, 0}, hold, kCutInScale, 0, 1);
    ani->addFrame(flashes, {0, 0}, fade, kCutInScale, 0, 1);
    ani->addFrame(flashes, {0, 0}, k24th, kCutInScale, 0, 0);
    ani->setInterpolation(true);
    return ani;
}

// Uses only the position, duration and alpha of a key; its texture, scale and angle are ignored in
// favour of texture 0, kCutInScale and no turn.
Ani cutIn(Ani ani, std::initializer_list<Key> keys) {
    for (const Key& k : keys) ani->addFrame(0, k.position, k.duration, kCutInScale, 0, k.alpha);
    ani->setInterpolation(true);
    return ani;
}

}  // namespace

SimpleAniMgr& SimpleAniMgr::instance() {
    static SimpleAniMgr mgr;
    return mgr;
}

Ani SimpleAniMgr::createGetItemAni1() const {
    // Climbs like riseAndFade but fades sooner, with alpha 0.48 at -68 instead of 0.59. Only the
    // last key has an angle, and six half turns bring the light back upright.
    return withKeys(fromFiles({"ccb/ccbResources/pickitem/light.png"}), {{{0, 0}, kHalf},
                                                                         {{0, -16}, k5th},
                                                                         {{0, -32}, k5th},
                                                                         {{0, -40}, k5th, 0.91f},
                                                                         {{0, -52}, k5th, 0.78f},
                                                                         {{0, -68}, k5th, 0.48f},
                                                                         {{0, -86}, k5th, 0.3f},
                                                                         {{0, -122}, k24th, 0, 0, {1, 1}, kSpin}});
}

// The label and the plus sign of an HP number are both made here; having the same keys keeps them
// in step.
Ani SimpleAniMgr::createGetItemAni2(const std::string& file) const { return riseAndFade(fromFiles({file})); }

Ani SimpleAniMgr::createGetItemAni2ByRandomReader(const std::string& name) const {
    return riseAndFade(fromArchive(name));
}

Ani SimpleAniMgr::createItemIconAni(const std::string& file) const { return bob(fromFiles({file})); }

Ani SimpleAniMgr::createItemIconAniByRandomReader(const std::string& name) const { return bob(fromArchive(name)); }

Ani SimpleAniMgr::createItemDropAni(engine::Point from, engine::Point to, const std::string& file) const {
    const float dy = to.y - from.y;
    // One 24th of a second per whole 15 points: a drop of 150 takes 10 * 0.04167, about 0.42 s.
    // The integer division drops the remainder, so a drop under 15 points has a first key of no
    // duration.
    const float fall = static_cast<float>(static_cast<int>(dy) / 15) * k24th;
    // Only the vertical distance is used; the horizontal distance between the points plays no
    // part.
    return withKeys(fromFiles({file}), {{{0, 0}, fall}, {{0, dy}, k24th}});
}

Ani SimpleAniMgr::createMoneyAni() const {
    auto ani = fromFiles({"ccb/ccbResources/pickitem/icon_coin1.png", "ccb/ccbResources/pickitem/icon_coin2.png",
                          "ccb/ccbResources/pickitem/icon_coin3.png", "ccb/ccbResources/pickitem/icon_coin4.png"});
    // The coin stays 20 points up while the keys step through the four images. The second is held
    // for five 24ths and the others for three, 14 in all or about 0.58 s a round.
    for (const Key& k :
         {Key{{0, -20}, k8th, 1, 0}, Key{{0, -20}, k5th, 1, 1}, Key{{0, -20}, k8th, 1, 2}, Key{{0, -20}, k8th, 1, 3}})
        ani->addFrame(k.texture, k.position, k.duration, k.scale, k.angle, k.alpha);
    ani->setLoop(true);
    return ani;
}

Ani SimpleAniMgr::createAttTypeAni(const std::string& file) const {
    // The two keys at -23 hold the text still for reading, before the last one carries it up to
    // -130 at alpha 0.13.
    return withKeys(fromFiles({file}),
                    {{{0, 0}, k8th, 0}, {{0, -23}, k5th}, {{0, -23}, kPose}, {{0, -130}, k24th, 0.13f}});
}

Ani SimpleAniMgr::createChapterBufferAni(const std::string& name, engine::Point point) const {
    // The first two keys share a position, so the picture appears in place before the later ones
    // lift it.
    return withKeys(fromArchive(name, point), {{{0, 0}, kHalf, 0},
                                               {{0, 0}, kSecond},
                                               {{0, -60}, kQuarter, 0.65f},
                                               {{0, -90}, kQuarter, 0.4f},
                                               {{0, -120}, kQuarter, 0.2f},
                                               {{0, 0}, k24th, 0}});
}

Ani SimpleAniMgr::createSkillEffect(engine::Point point, const std::vector<std::string>& files) const {
    // Four flashes and a held picture mean that the list needs five files.
    return sequenceThenHold(fromFiles(files, point), 4, kPose, k5th);
}

Ani SimpleAniMgr::createSkillEffect2(const std::string& name, engine::Point point, float s, int d) const {
    const float m = mirror(d);
    // With s 1 and d 0 the x offsets are -400, -200 and -150; another d mirrors them to 400, 200
    // and 150. The y of 4 is not scaled.
    return cutIn(fromArchive(name, point), {{{m * -400 * s, 4}, k5th},
                                            {{m * -200 * s, 4}, kPose},
                                            {{m * -150 * s, 4}, k5th},
                                            {{m * -150 * s, 4}, k24th, 0.5f}});
}

Ani SimpleAniMgr::createSkillEffect3(const std::string& name, engine::Point point, float s, int d, bool fromArchive,
                                     float dx) const {
    const float m = mirror(d);
    const float y = 80 * s;
    // The shift dx is scaled but not mirrored: s 0.5, dx 40 and d 1 give x offsets of -80, 170 and
    // 180. The parameter fromArchive hides the helper of that name, so loading goes through
    // fromEither.
    return cutIn(fromEither(name, point, fromArchive), {{{s * (dx + m * 200), y}, kThird},
                                                        {{s * (dx - m * 300), y}, kLong},
                                                        {{s * (dx - m * 320), y}, k5th},
                                                        {{s * (dx - m * 320), y}, k24th, 0}});
}

Ani SimpleAniMgr::createSkillEffect4(const std::string& name, engine::Point point, float s, int d) const {
    const float m = mirror(d);
    const float y = -80 * s;
    // The counterpart of createSkillEffect3: it travels the opposite way and on the other side of
    // the centre line, with the same durations.
    return cutIn(fromArchive(name, point),
                 {{{m * -200 * s, y}, kThird}, {{0, y}, kLong}, {{m * 20 * s, y}, k5th}, {{m * 20 * s, y}, k24th, 0}});
}

Ani SimpleAniMgr::createTeamSkillTeam(engine::Point point) const {
    std::vector<std::string> files;
    // Files are numbered from 1 but textures from 0, so ex3_7 is texture 6, the one that is held.
    for (int i = 1; i <= 7; ++i) files.push_back("ccb/ccbResources/game/ex3_" + std::to_string(i) + ".png");
    auto ani = fromFiles(files, point);
    for (int i = 0; i < 6; ++i) ani->addFrame(i, {0, 0}, k24th, {1, 1}, 0, 1);
    ani->addFrame(6, {0, 0}, kLong, {1, 1}, 0, 1);
    ani->addFrame(6, {0, 0}, kThird, {1, 1}, 0, 1);
    ani->addFrame(6, {0, 0}, k24th, {1, 1}, 0, 0);
    ani->setInterpolation(true);
    return ani;
}

Ani SimpleAniMgr::createTeamSkillAni1(const std::string& name, engine::Point point) const {
    // Comes in from the left. Its keys last 36 24ths, about 1.5 s, as do those of
    // createTeamSkillAni2 and createTeamSkillAni3, so a changed duration here puts the three out
    // of step.
    return withKeys(fromArchive(name, point),
                    {{{-635, 6}, kPose}, {{-376, 6}, kPose}, {{-311, 6}, k5th}, {{-311, 6}, k24th, 0.5f}});
}

Ani SimpleAniMgr::createTeamSkillAni2(const std::string& name, engine::Point point) const {
    // The first key keeps the picture at alpha 0 for 25 24ths, which covers most of the time the
    // two side pictures take to move in.
    return withKeys(fromArchive(name, point), {{{0, 6}, 1.04175f, 0}, {{0, 6}, kThird}, {{0, 6}, k24th}});
}

Ani SimpleAniMgr::createTeamSkillAni3(const std::string& name, engine::Point point) const {
    // Mirrors createTeamSkillAni1 in x, with equal durations and alphas.
    return withKeys(fromArchive(name, point),
                    {{{635, 6}, kPose}, {{376, 6}, kPose}, {{311, 6}, k5th}, {{311, 6}, k24th, 0.5f}});
}

Ani SimpleAniMgr::createTeamSkillAni4(const std::string& name, engine::Point point) const {
    // The path of createSkillEffect3 at scale 1, unmirrored and without a shift, but drawn without
    // the cut-in scale.
    return withKeys(fromArchive(name, point),
                    {{{200, 80}, kThird}, {{-300, 80}, kLong}, {{-320, 80}, k5th}, {{-320, 80}, k24th, 0}});
}

Ani SimpleAniMgr::createTeamSkillAni5(const std::string& name, engine::Point point) const {
    // The path of createSkillEffect4 at scale 1, unmirrored; it lasts as long as
    // createTeamSkillAni4.
    return withKeys(fromArchive(name, point),
                    {{{-200, -80}, kThird}, {{0, -80}, kLong}, {{20, -80}, k5th}, {{20, -80}, k24th, 0}});
}

Ani SimpleAniMgr::createStatAni1(const std::string& name, engine::Point point, bool fromArchive) const {
    // The target goes into the keys and the loader gets a zero point, because the slide starts at
    // a fixed x and not relative to the target. After arrival the scale dips from 1.1 to 1.08 and
    // back within a few ticks.
    return withKeys(fromEither(name, {}, fromArchive),
                    {{{kSlideFrom, 0}, k8th},
                     {point, kTick, 1, 0, {1.1f, 1.1f}},
                     {point, kTick, 1, 0, {1.1f, 1.1f}},
                     {point, kTick, 1, 0, {1.08f, 1.08f}},
                     {point, kTick, 1, 0, {1.1f, 1.1f}}},
                    true, false, true);
}

Ani SimpleAniMgr::createStatAni2(const std::string& name, engine::Point point, bool fromArchive) const {
    // A quicker slide than createStatAni1, one 24th instead of three, and enlarged from the start.
    return withKeys(fromEither(name, {}, fromArchive),
                    {{{kSlideFrom, 0}, k24th, 1, 0, {1.1f, 1.1f}}, {point, kTick, 1, 0, {1.1f, 1.1f}}}, true, false,
                    true);
}

Ani SimpleAniMgr::createStatAni3() const {
    // Alternates the two textures twice; without looping this lasts only four ticks, about 0.017
    // s.
    return withKeys(fromFiles({"t3_1.png", "t3_2.png"}),
                    {{{0, 0}, kTick, 1, 0}, {{0, 0}, kTick, 1, 1}, {{0, 0}, kTick, 1, 0}, {{0, 0}, kTick, 1, 1}});
}

Ani SimpleAniMgr::createStatAni4(const std::string& name, engine::Point point) const {
    // The pulse stretches the height more than the width. The last key returns to plain scale, so
    // the banner does not end enlarged.
    const engine::Point wide{1.08f, 1.14f};
    return withKeys(fromFiles({name}),
                    {{{kSlideFrom, 0}, k24th},
                     {point, kTick},
                     {point, kTick, 1, 0, wide},
                     {point, kTick},
                     {point, kTick, 1, 0, wide},
                     {point, kTick}},
                    true, false, true);
}
