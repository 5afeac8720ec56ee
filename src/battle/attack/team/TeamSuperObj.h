#pragma once

#include "battle/attack/AttObj.h"
#include "battle/unit/Model.h"
#include "core/Object.h"
#include "core/Ref.h"

// The parameters one team-skill release hands to its attack objects: counts, a rectangle in map coordinates, two
// values and a target, each read by the object kind in its own way. Shared by the objects of one release unless the
// release makes one per object.
class CustomObj : public engine::Object {
public:
    static engine::Ref<CustomObj> create() { return engine::make<CustomObj>(); }

    int count = 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    float value1 = 0;
    float value2 = 0;
    engine::Ref<Model> target;
};

// One effect a team skill's hit puts on the unit hit: its type, the chance in per cent, the stay and the value.
struct TeamSkillEffect {
    int type = 0;
    float rate = 0;
    float stay = 0;
    int value = 0;
};

// The base of every team attack object. It has no owner: it hits every unit that is not on the player's side, with
// the team-skill damage rule, and carries the first two effects of its team skill's status to each unit it hits.
class TeamSuperObj : public AttObj {
public:
    // Map y grows downward; the ground search steps this far at a time.
    static constexpr float kGroundStep = 24;

    ~TeamSuperObj() override;

    // Stores the team id and copies the effects of that team skill's status: entry 0 into the first effect, entry 1
    // into the second. A status whose effect lists are shorter than its types is ignored as incomplete.
    virtual void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params);
    // The point below `point` where the tile map first reports ground, stepping down half a tile at a time over the
    // map's height; `point` itself when it already collides. The object is put back at `point`.
    virtual engine::Point getOnGroundPosition(engine::Point point, GameObj* unused = nullptr);

    void hitUnit(Model* unit) override;
    bool isTeamSkillObj() const override { return true; }

    int getTeamId() const { return teamId_; }
    int getAddedDamage() const { return addedDamage_; }
    const TeamSkillEffect& getEffect1() const { return effect1_; }
    const TeamSkillEffect& getEffect2() const { return effect2_; }

    // The value a + (r mod (b - a)) of the 48-bit generator, the team objects' one source of places.
    static int randomIntBetween(int a, int b);
    // A random point of the rectangle, x drawn before y.
    static engine::Point randomPointIn(int minX, int maxX, int minY, int maxY);

protected:
    TeamSuperObj() = default;

    // The set-up every member shares after it has taken its values from the record: facing right, no owner, the
    // attack property, kind, sparks and id of `prop`, a hit test every 0.5 s, placed at `point`, the attack sprite.
    void setUpAttack(const AttProp& prop, engine::Point point);
    // Starts animation 0 of the sprite from its first frame, once or looping.
    void startAnimation(bool loop);
    // Moves the sprite to the object, advances it and takes its position back.
    void advanceSprite(float dt);
    // Plays that animation once; a sprite without it stops, so that the object still ends.
    void playOnceOrStop(int animationId);
    // Puts the object on the ground below where it stands.
    void dropToGround();
    // The world's map size, or the screen's when no map is loaded.
    static engine::Size mapSize();
    // Whether the object stands inside the map.
    bool insideMap() const;
    // Counts one link of a chain off; true when a successor should follow.
    static bool nextLinkDue(int& chainCount);
    // Makes the next link of a chain, of the same team skill and a copy of this object's attack, and files it.
    template <class Link>
    void addLink(engine::Point at, CustomObj* params) const {
        engine::Ref<Link> link = Link::create();
        link->initWithTeamId(teamId_, getAttProp(), at, params);
        fileWithManager(link.get());
    }
    static void fileWithManager(TeamSuperObj* obj);
    // The record of a chain's next link: its count and the rectangle it is placed in.
    static engine::Ref<CustomObj> linkRecord(int count, int minX, int maxX, int minY = 0, int maxY = 0);

private:
    int teamId_ = 0;
    int addedDamage_ = 0;
    TeamSkillEffect effect1_;
    TeamSkillEffect effect2_;
};
