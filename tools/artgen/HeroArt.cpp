/*
 * Builds the hero in three steps: a skeleton, a body of boxes and one prism hung on its bones, and
 * a set of animation clips. The skeleton must come first, because the body looks bones up by name
 * and the clips name the bones they move, so renaming a bone means changing those strings as well.
 * Body parts are placed in model space, while bones are placed relative to their parents, so
 * moving a joint means moving the boxes around it by hand. Clip keys run from 0 to 1 as fractions
 * of the clip's length, and hip moves are offsets from the rest position.
 */
#include "tools/artgen/HeroArt.h"

#include "tools/artgen/ClipBuilder.h"

namespace Artgen
{

namespace
{

// Poses are Euler turns in degrees in the file's frame (the hero faces +z, its left is +x): a
// hanging limb swings forward with a negative x turn, a knee bends with a positive one, an elbow
// with a negative one; the spine leans forward with a positive x turn; a left arm lifts sideways
// with a positive z turn, a right arm with a negative one; a positive y turn faces the hero left.

void BuildSkeleton(ModelDescription& hero)
{
    // A parent is added before its children because they need its index. Offsets add up along a
    // chain: hips 0.95, spine 1.05, chest 1.2, upper chest 1.33, neck 1.5, head 1.58.
    const int hips = hero.AddBone("Hips", -1, {0.0F, 0.95F, 0.0F});
    const int spine = hero.AddBone("Spine", hips, {0.0F, 0.1F, 0.0F});
    const int chest = hero.AddBone("Chest", spine, {0.0F, 0.15F, 0.0F});
    const int upperChest = hero.AddBone("UpperChest", chest, {0.0F, 0.13F, 0.0F});
    const int neck = hero.AddBone("Neck", upperChest, {0.0F, 0.17F, 0.0F});
    hero.AddBone("Head", neck, {0.0F, 0.08F, 0.0F});
    // The left side comes first, and side flips x alone. The shoulder's 0.06 and the upper arm's
    // 0.14 put the arm 0.2 from the middle, the same x that BuildBody uses for the arm boxes.
    for (const float side : {1.0F, -1.0F})
    {
        const std::string name = side > 0.0F ? "Left" : "Right";
        const int shoulder = hero.AddBone(name + "Shoulder", upperChest, {0.06F * side, 0.1F, 0.0F});
        const int upperArm = hero.AddBone(name + "UpperArm", shoulder, {0.14F * side, 0.0F, 0.0F});
        const int lowerArm = hero.AddBone(name + "LowerArm", upperArm, {0.0F, -0.28F, 0.0F});
        hero.AddBone(name + "Hand", lowerArm, {0.0F, -0.25F, 0.0F});
    }
    for (const float side : {1.0F, -1.0F})
    {
        const std::string name = side > 0.0F ? "Left" : "Right";
        // The legs hang from the hips, so a leaning spine does not tilt them. Down the chain, 0.95
        // - 0.04 - 0.41 - 0.4 leaves the ankle at 0.1.
        const int upperLeg = hero.AddBone(name + "UpperLeg", hips, {0.1F * side, -0.04F, 0.0F});
        const int lowerLeg = hero.AddBone(name + "LowerLeg", upperLeg, {0.0F, -0.41F, 0.0F});
        hero.AddBone(name + "Foot", lowerLeg, {0.0F, -0.4F, 0.0F});
    }
}

void BuildBody(ModelDescription& hero)
{
    // AddMaterial's result is kept as the index that mesh parts refer to, so the order here is the
    // order of the materials in the model.
    const int tunic = hero.AddMaterial({"Tunic", 0.12F, 0.42F, 0.95F});
    const int trousers = hero.AddMaterial({"Trousers", 0.14F, 0.16F, 0.34F});
    const int skin = hero.AddMaterial({"Skin", 0.98F, 0.76F, 0.58F});
    const int hair = hero.AddMaterial({"Hair", 0.96F, 0.52F, 0.1F});
    const int cape = hero.AddMaterial({"Cape", 0.92F, 0.14F, 0.2F});
    const int leather = hero.AddMaterial({"Leather", 0.42F, 0.23F, 0.1F});
    const int gold = hero.AddMaterial({"Gold", 1.0F, 0.8F, 0.18F});
    const int eyes = hero.AddMaterial({"Eyes", 0.06F, 0.06F, 0.1F});

    MeshBuilder& mesh = hero.mesh;
    // Joint and material stay set in the mesh builder until the next call, so boxes that follow
    // one another can share them, as the collar and the cape do.
    auto on = [&](const char* bone, int material)
    {
        mesh.SetJoint(hero.FindBone(bone));
        mesh.SetMaterial(material);
    };

    on("Hips", trousers);
    // A box is given by its centre and full size, so this one spans heights 0.84 to 1.0.
    // Neighbouring torso boxes overlap a little, which hides gaps when the spine bends: the spine
    // box ends at 1.19 and the chest box starts at 1.185.
    mesh.AddBox({0.0F, 0.92F, 0.0F}, {0.34F, 0.16F, 0.22F});
    on("Hips", leather);
    mesh.AddBox({0.0F, 1.0F, 0.0F}, {0.36F, 0.06F, 0.24F});
    on("Hips", gold);
    // The belt's front face is at z 0.12, so a buckle centred there with depth 0.02 stands out by
    // 0.01 instead of sharing the face, which would flicker.
    mesh.AddBox({0.0F, 1.0F, 0.12F}, {0.08F, 0.06F, 0.02F});
    on("Spine", tunic);
    mesh.AddBox({0.0F, 1.11F, 0.0F}, {0.33F, 0.16F, 0.22F});
    on("Chest", tunic);
    mesh.AddBox({0.0F, 1.26F, 0.0F}, {0.37F, 0.15F, 0.24F});
    on("UpperChest", tunic);
    mesh.AddBox({0.0F, 1.39F, 0.0F}, {0.42F, 0.13F, 0.25F});
    on("UpperChest", cape);
    mesh.AddBox({0.0F, 1.47F, 0.0F}, {0.32F, 0.05F, 0.27F});
    // The cape is one stiff panel on UpperChest, like the collar: it follows that bone and does
    // not bend with the spine or hips below it.
    mesh.AddBox({0.0F, 1.16F, -0.145F}, {0.38F, 0.6F, 0.03F}, Quat::Euler(-6.0F, 0.0F, 0.0F));
    on("Neck", skin);
    mesh.AddPrism({0.0F, 1.46F, 0.0F}, 0.065F, 0.06F, 0.14F, 6);

    on("Head", skin);
    mesh.AddBox({0.0F, 1.73F, 0.01F}, {0.34F, 0.32F, 0.31F});
    mesh.AddBox({0.0F, 1.69F, 0.17F}, {0.06F, 0.06F, 0.03F}); // nose
    on("Head", hair);
    mesh.AddBox({0.0F, 1.9F, -0.01F}, {0.38F, 0.1F, 0.36F});
    mesh.AddBox({0.0F, 1.77F, -0.15F}, {0.38F, 0.28F, 0.07F});
    mesh.AddBox({0.0F, 1.87F, 0.15F}, {0.3F, 0.05F, 0.06F}, Quat::Euler(0.0F, 0.0F, 8.0F)); // fringe
    // The face is at z 0.165, where the eyes are centred, so half of their 0.02 depth shows in
    // front of it.
    on("Head", eyes);
    for (const float side : {1.0F, -1.0F})
        mesh.AddBox({0.08F * side, 1.75F, 0.165F}, {0.05F, 0.08F, 0.02F});

    for (const float side : {1.0F, -1.0F})
    {
        const std::string name = side > 0.0F ? "Left" : "Right";
        const float x = 0.2F * side;
        // The joined name is a temporary, but it lives until the end of the statement, so the
        // pointer stays valid during the call.
        on((name + "Shoulder").c_str(), gold);
        // A z turn has to change sign with side to mirror the shoulder pad; 12 degrees raises the
        // outer end on the left, -12 does so on the right.
        mesh.AddBox({0.17F * side, 1.45F, 0.0F}, {0.16F, 0.09F, 0.18F},
                    Quat::Euler(0.0F, 0.0F, 12.0F * side));
        on((name + "UpperArm").c_str(), tunic);
        mesh.AddBox({x, 1.3F, 0.0F}, {0.12F, 0.28F, 0.13F});
        on((name + "LowerArm").c_str(), leather);
        mesh.AddBox({x, 1.03F, 0.0F}, {0.11F, 0.25F, 0.12F});
        on((name + "Hand").c_str(), skin);
        mesh.AddBox({x, 0.85F, 0.0F}, {0.1F, 0.11F, 0.1F});

        const float legX = 0.1F * side;
        on((name + "UpperLeg").c_str(), trousers);
        // The box spans 0.51 to 0.91, from just above the knee joint at 0.5 up to the hip joint at
        // 0.91, so it pivots about its own top end.
        mesh.AddBox({legX, 0.71F, 0.0F}, {0.15F, 0.4F, 0.17F});
        on((name + "LowerLeg").c_str(), leather);
        mesh.AddBox({legX, 0.32F, 0.0F}, {0.14F, 0.38F, 0.16F});
        mesh.AddBox({legX, 0.47F, 0.0F}, {0.16F, 0.06F, 0.18F}); // boot cuff
        on((name + "Foot").c_str(), leather);
        // The sole rests on the ground: centre 0.05 and height 0.1 span 0 to 0.1, with the ankle
        // joint at the top. The centre is moved forward by 0.04 so that the toes reach past the
        // shin.
        mesh.AddBox({legX, 0.05F, 0.04F}, {0.15F, 0.1F, 0.27F});
    }
}

// A walk or run cycle: legs and arms swing in opposition, knees bend as each leg comes through,
// the hips bob twice a cycle.
Clip Locomotion(const ModelDescription& hero, const char* name, float seconds, float legSwing, float kneeBend,
                float armSwing, float elbowBend, float lean, float bob)
{
    // In a swing the first triple is the middle and the second the reach to either side; the last
    // number shifts it by a part of the cycle. A negative legSwing and armSwing together reverse
    // the stride and keep arms and legs opposed, while kneeBend must stay positive or the knees
    // would fold the wrong way.
    ClipBuilder clip(hero, name, seconds);
    // Each knee runs a quarter cycle after its own thigh, and its equal middle and reach keep it
    // from going below straight: a kneeBend of 45 gives 0 to 90. The chest counters the hips, 7 -
    // 5 - 5 = -3 degrees, and the head takes back half of the lean. The bob runs from twice bob
    // below rest up to rest, so the hips never rise above their standing height.
    clip.Looping()
        .Swing("LeftUpperLeg", {-lean * 0.5F, 0, 0}, {-legSwing, 0, 0}, 0.0F)
        .Swing("RightUpperLeg", {-lean * 0.5F, 0, 0}, {-legSwing, 0, 0}, 0.5F)
        .Swing("LeftLowerLeg", {kneeBend, 0, 0}, {kneeBend, 0, 0}, 0.25F)
        .Swing("RightLowerLeg", {kneeBend, 0, 0}, {kneeBend, 0, 0}, 0.75F)
        .Swing("LeftUpperArm", {0, 0, 7}, {armSwing, 0, 0}, 0.0F)
        .Swing("RightUpperArm", {0, 0, -7}, {armSwing, 0, 0}, 0.5F)
        .Turn("LeftLowerArm", {{0, {-elbowBend, 0, 0}}, {1, {-elbowBend, 0, 0}}})
        .Turn("RightLowerArm", {{0, {-elbowBend, 0, 0}}, {1, {-elbowBend, 0, 0}}})
        .Swing("Hips", {0, 0, 0}, {0, 7, 0}, 0.0F)
        .Swing("Spine", {lean, 0, 0}, {0, -5, 0}, 0.0F)
        .Swing("Chest", {0, 0, 0}, {0, -5, 0}, 0.0F)
        .Swing("Head", {-lean * 0.5F, 0, 0}, {0, 0, 0}, 0.0F)
        .MoveSwing("Hips", {0, -bob, 0}, {0, bob, 0}, 0.25F, 2);
    return clip.Build();
}

// A sideways shuffle: both legs lean the way of the step, the leading leg further, knees taking
// turns; `side` is 1 to the hero's left, -1 to its right.
Clip Strafe(const ModelDescription& hero, const char* name, float side)
{
    const char* lead = side > 0.0F ? "Left" : "Right";
    const char* trail = side > 0.0F ? "Right" : "Left";
    ClipBuilder clip(hero, name, 0.9F);
    // Multiplying the z turns by side mirrors the legs. To the left, the leading leg goes from -4
    // to 24 degrees and the trailing one from -6 to 14, while the leading foot tilts back against
    // its leg. The arms keep fixed middles of 12 and -12 with a reach of 6, so they stay out from
    // the body in both directions.
    clip.Looping()
        .Swing(std::string(lead) + "UpperLeg", {0, 0, 10 * side}, {0, 0, 14 * side})
        .Swing(std::string(trail) + "UpperLeg", {0, 0, 4 * side}, {0, 0, 10 * side})
        .Swing(std::string(lead) + "LowerLeg", {16, 0, 0}, {16, 0, 0}, 0.25F)
        .Swing(std::string(trail) + "LowerLeg", {16, 0, 0}, {16, 0, 0}, 0.75F)
        .Swing(std::string(lead) + "Foot", {0, 0, -8 * side}, {0, 0, -8 * side})
        .Swing("Hips", {0, 0, 0}, {0, 0, -4 * side})
        .Swing("Spine", {4, 0, 0}, {0, 0, 4 * side})
        .Swing("LeftUpperArm", {-10, 0, 12}, {0, 0, 6 * side}, 0.5F)
        .Swing("RightUpperArm", {-10, 0, -12}, {0, 0, 6 * side}, 0.5F)
        .Turn("LeftLowerArm", {{0, {-30, 0, 0}}, {1, {-30, 0, 0}}})
        .Turn("RightLowerArm", {{0, {-30, 0, 0}}, {1, {-30, 0, 0}}})
        .MoveSwing("Hips", {0, -0.03F, 0}, {0, 0.02F, 0}, 0.25F, 2);
    return clip.Build();
}

// Lying on the back, where a death ends and a stand-up starts.
void LyingPose(ClipBuilder& clip, float at)
{
    // -88 degrees about x tips the body backwards until it is almost flat, and the 0.8 drop brings
    // the hips from 0.95 down to 0.15. Only the hips are posed here; the calling clip sets the
    // limbs.
    clip.Turn("Hips", {{at, {-88, 0, 0}}});
    clip.Move("Hips", {{at, {0, -0.8F, 0}}});
}

std::vector<Clip> BuildClips(const ModelDescription& hero)
{
    std::vector<Clip> clips;

    ClipBuilder idle(hero, "Idle", 2.0F);
    // The right arm's reach is negated as well as its middle, so both arms lift together. Arms at
    // 8 and -8 and elbows at -12 are the resting values that the attacks start from and return to,
    // which avoids a jump when they follow this clip.
    idle.Looping()
        .Swing("Chest", {2, 0, 0}, {2, 0, 0})
        .Swing("Head", {0, 0, 0}, {-1, 6, 0}, 0.25F)
        .Swing("LeftUpperArm", {0, 0, 8}, {0, 0, 2})
        .Swing("RightUpperArm", {0, 0, -8}, {0, 0, -2})
        .Turn("LeftLowerArm", {{0, {-12, 0, 0}}, {1, {-12, 0, 0}}})
        .Turn("RightLowerArm", {{0, {-12, 0, 0}}, {1, {-12, 0, 0}}})
        .MoveSwing("Hips", {0, -0.01F, 0}, {0, 0.01F, 0}, 0.25F);
    clips.push_back(idle.Build());

    clips.push_back(Locomotion(hero, "Walk", 1.0F, 26.0F, 22.0F, 22.0F, 15.0F, 4.0F, 0.025F));
    // The run is the same cycle with bigger numbers: with a lean of 16 the thighs swing about -8,
    // from -56 to 40 degrees, and the elbows are held at 80.
    clips.push_back(Locomotion(hero, "Run", 0.6F, 48.0F, 45.0F, 50.0F, 80.0F, 16.0F, 0.05F));
    // Stepping backwards is the walk's swing turned around, more upright and shorter.
    clips.push_back(Locomotion(hero, "WalkBack", 1.0F, -20.0F, 18.0F, -16.0F, 15.0F, -3.0F, 0.02F));
    clips.push_back(Strafe(hero, "StrafeLeft", 1.0F));
    clips.push_back(Strafe(hero, "StrafeRight", -1.0F));

    ClipBuilder jump(hero, "Jump", 0.5F);
    // The clip starts already crouched. Thigh, knee and foot turns cancel there, -45 + 80 - 35 =
    // 0, so the soles are level for the push-off; at 0.4 the legs are nearly straight and the toes
    // point down. It ends in an airborne pose with the arms up, not at rest.
    jump.Move("Hips", {{0, {0, -0.14F, 0}}, {0.4F, {0, 0.04F, 0}}, {1, {0, 0, 0}}})
        .Turn("Spine", {{0, {18, 0, 0}}, {0.4F, {-6, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftUpperLeg", {{0, {-45, 0, 0}}, {0.4F, {-5, 0, 0}}, {1, {-35, 0, 0}}})
        .Turn("RightUpperLeg", {{0, {-45, 0, 0}}, {0.4F, {5, 0, 0}}, {1, {-10, 0, 0}}})
        .Turn("LeftLowerLeg", {{0, {80, 0, 0}}, {0.4F, {5, 0, 0}}, {1, {50, 0, 0}}})
        .Turn("RightLowerLeg", {{0, {80, 0, 0}}, {0.4F, {5, 0, 0}}, {1, {30, 0, 0}}})
        .Turn("LeftFoot", {{0, {-35, 0, 0}}, {0.4F, {20, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightFoot", {{0, {-35, 0, 0}}, {0.4F, {20, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftUpperArm", {{0, {35, 0, 10}}, {0.4F, {-150, 0, 15}}, {1, {-140, 0, 30}}})
        .Turn("RightUpperArm", {{0, {35, 0, -10}}, {0.4F, {-150, 0, -15}}, {1, {-140, 0, -30}}});
    clips.push_back(jump.Build());

    ClipBuilder fall(hero, "Fall", 0.8F);
    // The right arm has the same reach as the left but half a cycle later. With its middle
    // mirrored, that raises both arms together, to 82 and -82 at the top.
    fall.Looping()
        .Swing("LeftUpperArm", {-20, 0, 70}, {0, 0, 12})
        .Swing("RightUpperArm", {-20, 0, -70}, {0, 0, 12}, 0.5F)
        .Swing("LeftLowerArm", {-25, 0, 0}, {-10, 0, 0})
        .Swing("RightLowerArm", {-25, 0, 0}, {-10, 0, 0}, 0.5F)
        .Swing("LeftUpperLeg", {-25, 0, 0}, {-10, 0, 0})
        .Swing("RightUpperLeg", {0, 0, 0}, {10, 0, 0})
        .Turn("LeftLowerLeg", {{0, {40, 0, 0}}, {1, {40, 0, 0}}})
        .Turn("RightLowerLeg", {{0, {30, 0, 0}}, {1, {30, 0, 0}}})
        .Turn("Spine", {{0, {-8, 0, 0}}, {1, {-8, 0, 0}}})
        .Turn("Head", {{0, {12, 0, 0}}, {1, {12, 0, 0}}});
    clips.push_back(fall.Build());

    ClipBuilder land(hero, "Land", 0.4F);
    // The deepest point comes at 0.3, where -60 + 100 - 40 = 0 keeps the soles level as the hips
    // drop by 0.2. Changing one of the three leg turns means adjusting the others.
    land.Move("Hips", {{0, {0, 0, 0}}, {0.3F, {0, -0.2F, 0}}, {1, {0, 0, 0}}})
        .Turn("Spine", {{0, {0, 0, 0}}, {0.3F, {22, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftUpperLeg", {{0, {-25, 0, 0}}, {0.3F, {-60, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightUpperLeg", {{0, {-25, 0, 0}}, {0.3F, {-60, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftLowerLeg", {{0, {35, 0, 0}}, {0.3F, {100, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightLowerLeg", {{0, {35, 0, 0}}, {0.3F, {100, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftFoot", {{0, {0, 0, 0}}, {0.3F, {-40, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightFoot", {{0, {0, 0, 0}}, {0.3F, {-40, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftUpperArm", {{0, {-40, 0, 40}}, {0.3F, {-30, 0, 30}}, {1, {0, 0, 8}}})
        .Turn("RightUpperArm", {{0, {-40, 0, -40}}, {0.3F, {-30, 0, -30}}, {1, {0, 0, -8}}});
    clips.push_back(land.Build());

    ClipBuilder dash(hero, "Dash", 0.45F);
    // Equal hip keys at 0.15 and 0.85 hold the low pose for most of the clip, as do the spine's.
    // Spine and chest add up to 38 degrees of lean, and the head turns back by 25 to keep looking
    // ahead. The last keys ease off but do not return to rest.
    dash.Move("Hips", {{0, {0, 0, 0}}, {0.15F, {0, -0.08F, 0}}, {0.85F, {0, -0.08F, 0}}, {1, {0, -0.04F, 0}}})
        .Turn("Spine", {{0, {0, 0, 0}}, {0.15F, {28, 0, 0}}, {0.85F, {28, 0, 0}}, {1, {15, 0, 0}}})
        .Turn("Chest", {{0, {0, 0, 0}}, {0.15F, {10, 0, 0}}, {1, {10, 0, 0}}})
        .Turn("Head", {{0, {0, 0, 0}}, {0.15F, {-25, 0, 0}}, {1, {-20, 0, 0}}})
        .Turn("LeftUpperArm", {{0, {0, 0, 8}}, {0.15F, {60, 0, 15}}, {1, {50, 0, 15}}})
        .Turn("RightUpperArm", {{0, {0, 0, -8}}, {0.15F, {60, 0, -15}}, {1, {50, 0, -15}}})
        .Turn("LeftUpperLeg", {{0, {0, 0, 0}}, {0.15F, {-55, 0, 0}}, {1, {-45, 0, 0}}})
        .Turn("LeftLowerLeg", {{0, {0, 0, 0}}, {0.15F, {60, 0, 0}}, {1, {50, 0, 0}}})
        .Turn("RightUpperLeg", {{0, {0, 0, 0}}, {0.15F, {30, 0, 0}}, {1, {25, 0, 0}}})
        .Turn("RightLowerLeg", {{0, {0, 0, 0}}, {0.15F, {30, 0, 0}}, {1, {25, 0, 0}}});
    clips.push_back(dash.Build());

    // Three sword strokes of a combo, the sword in the right hand: a forehand sweep from the right,
    // a backhand sweep from the left and an overhead slam.
    struct Sweep
    {
        const char* name;
        float from;   // the arm's yaw at the wind-up
        float to;     // and where the stroke ends
        float stance; // which foot leads: 1 left, -1 right
    };
    // Both strokes share one set of keys: wind-up at 0.3, end of the stroke at 0.55, back to rest
    // at 1. The sweep takes a quarter of 0.5 seconds, so the first one covers 110 degrees in 0.125
    // seconds. The upper chest follows with a share of the arm's yaw, from -28 to 24 degrees in
    // the first stroke. The stance swaps which thigh goes forward, while both knees bend the same
    // way.
    for (const Sweep& sweep : {Sweep{"Attack1", -70.0F, 40.0F, 1.0F}, Sweep{"Attack2", 50.0F, -65.0F, -1.0F}})
    {
        ClipBuilder attack(hero, sweep.name, 0.5F);
        const float lead = sweep.stance;
        attack
            .Move("Hips",
                  {{0, {0, 0, 0}}, {0.3F, {0, -0.05F, 0}}, {0.55F, {0, -0.07F, 0.04F}}, {1, {0, 0, 0}}})
            .Turn("UpperChest", {{0, {0, 0, 0}},
                                 {0.3F, {0, sweep.from * 0.4F, 0}},
                                 {0.55F, {8, sweep.to * 0.6F, 0}},
                                 {1, {0, 0, 0}}})
            .Turn(
                "RightUpperArm",
                {{0, {0, 0, -8}}, {0.3F, {-90, sweep.from, 0}}, {0.55F, {-85, sweep.to, 0}}, {1, {0, 0, -8}}})
            .Turn("RightLowerArm",
                  {{0, {-12, 0, 0}}, {0.3F, {-50, 0, 0}}, {0.55F, {-5, 0, 0}}, {1, {-12, 0, 0}}})
            .Turn("LeftUpperArm",
                  {{0, {0, 0, 8}}, {0.3F, {-30, 0, 35}}, {0.55F, {20, 0, 30}}, {1, {0, 0, 8}}})
            .Turn("LeftUpperLeg", {{0, {0, 0, 0}}, {0.3F, {-25 * lead, 0, 0}}, {1, {0, 0, 0}}})
            .Turn("RightUpperLeg", {{0, {0, 0, 0}}, {0.3F, {25 * lead, 0, 0}}, {1, {0, 0, 0}}})
            .Turn("LeftLowerLeg", {{0, {0, 0, 0}}, {0.3F, {20, 0, 0}}, {1, {0, 0, 0}}})
            .Turn("RightLowerLeg", {{0, {0, 0, 0}}, {0.3F, {20, 0, 0}}, {1, {0, 0, 0}}});
        clips.push_back(attack.Build());
    }
    ClipBuilder slam(hero, "Attack3", 0.7F);
    // The arms go up until 0.35 and come down by 0.55, 115 degrees in 0.14 seconds for the sword
    // arm. Spine and chest go from 18 degrees back to 40 forward in the same span, which gives the
    // blow its weight. The legs have no key at 0.35, so they are already bending during the
    // wind-up.
    slam.Move("Hips", {{0, {0, 0, 0}}, {0.35F, {0, 0.03F, 0}}, {0.55F, {0, -0.14F, 0.06F}}, {1, {0, 0, 0}}})
        .Turn("Spine", {{0, {0, 0, 0}}, {0.35F, {-12, 0, 0}}, {0.55F, {30, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("Chest", {{0, {0, 0, 0}}, {0.35F, {-6, 0, 0}}, {0.55F, {10, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightUpperArm",
              {{0, {0, 0, -8}}, {0.35F, {-170, 0, 0}}, {0.55F, {-55, 0, 0}}, {1, {0, 0, -8}}})
        .Turn("LeftUpperArm", {{0, {0, 0, 8}}, {0.35F, {-160, 0, 0}}, {0.55F, {-45, 0, 0}}, {1, {0, 0, 8}}})
        .Turn("RightLowerArm",
              {{0, {-12, 0, 0}}, {0.35F, {-30, 0, 0}}, {0.55F, {-5, 0, 0}}, {1, {-12, 0, 0}}})
        .Turn("LeftLowerArm", {{0, {-12, 0, 0}}, {0.35F, {-30, 0, 0}}, {0.55F, {-5, 0, 0}}, {1, {-12, 0, 0}}})
        .Turn("LeftUpperLeg", {{0, {0, 0, 0}}, {0.55F, {-40, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightUpperLeg", {{0, {0, 0, 0}}, {0.55F, {20, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftLowerLeg", {{0, {0, 0, 0}}, {0.55F, {50, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightLowerLeg", {{0, {0, 0, 0}}, {0.55F, {35, 0, 0}}, {1, {0, 0, 0}}});
    clips.push_back(slam.Build());

    ClipBuilder hit(hero, "Hit", 0.4F);
    // The recoil peaks after 0.1 seconds and the other 0.3 are recovery. Spine, chest and head
    // turns add up, so the head is tipped back by 44 degrees at the peak.
    hit.Move("Hips", {{0, {0, 0, 0}}, {0.25F, {0, -0.02F, -0.06F}}, {1, {0, 0, 0}}})
        .Turn("Spine", {{0, {0, 0, 0}}, {0.25F, {-16, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("Chest", {{0, {0, 0, 0}}, {0.25F, {-10, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("Head", {{0, {0, 0, 0}}, {0.25F, {-18, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftUpperArm", {{0, {0, 0, 8}}, {0.25F, {20, 0, 30}}, {1, {0, 0, 8}}})
        .Turn("RightUpperArm", {{0, {0, 0, -8}}, {0.25F, {20, 0, -30}}, {1, {0, 0, -8}}});
    clips.push_back(hit.Build());

    ClipBuilder death(hero, "Death", 1.2F);
    // The body staggers back, sinks with bent knees by 0.5 and is on its back by 0.8. The hip keys
    // stop at 0.5 here because LyingPose supplies the rest.
    death.Move("Hips", {{0, {0, 0, 0}}, {0.2F, {0, 0, -0.05F}}, {0.5F, {0, -0.35F, -0.1F}}})
        .Turn("Hips", {{0, {0, 0, 0}}, {0.2F, {0, 0, 0}}, {0.5F, {-10, 0, 0}}})
        .Turn("Spine", {{0, {0, 0, 0}}, {0.2F, {-18, 0, 0}}, {0.5F, {10, 0, 0}}, {0.8F, {0, 0, 0}}})
        .Turn("Head", {{0, {0, 0, 0}}, {0.2F, {-22, 0, 0}}, {0.8F, {10, 0, 0}}, {1, {0, 25, 0}}})
        .Turn("LeftUpperLeg", {{0, {0, 0, 0}}, {0.5F, {-65, 0, 0}}, {0.8F, {-15, 0, 5}}})
        .Turn("RightUpperLeg", {{0, {0, 0, 0}}, {0.5F, {-55, 0, 0}}, {0.8F, {-5, 0, -8}}})
        .Turn("LeftLowerLeg", {{0, {0, 0, 0}}, {0.5F, {100, 0, 0}}, {0.8F, {25, 0, 0}}})
        .Turn("RightLowerLeg", {{0, {0, 0, 0}}, {0.5F, {90, 0, 0}}, {0.8F, {10, 0, 0}}})
        .Turn("LeftUpperArm", {{0, {0, 0, 8}}, {0.2F, {20, 0, 30}}, {0.8F, {0, 0, 75}}})
        .Turn("RightUpperArm", {{0, {0, 0, -8}}, {0.2F, {20, 0, -30}}, {0.8F, {0, 0, -80}}});
    // Two equal hip poses at 0.8 and 1 keep the body still at the end while the head rolls to the
    // side. They are added in time order, since glTF key times must increase.
    LyingPose(death, 0.8F);
    LyingPose(death, 1.0F);
    clips.push_back(death.Build());

    ClipBuilder standUp(hero, "StandUp", 1.4F);
    // The first keys repeat the pose in which Death ends, limbs and head included, so the two
    // clips join without a jump. The hip values -88 and -0.8 are written out here instead of
    // coming from LyingPose, so a change there or to Death's last keys must be copied. From 0.65
    // on the hips are upright and the hero rises from a crouch.
    standUp.Turn("Hips", {{0, {-88, 0, 0}}, {0.35F, {-25, 0, 0}}, {0.65F, {0, 0, 0}}, {1, {0, 0, 0}}})
        .Move("Hips", {{0, {0, -0.8F, 0}}, {0.35F, {0, -0.62F, 0}}, {0.65F, {0, -0.35F, 0}}, {1, {0, 0, 0}}})
        .Turn("Spine", {{0, {0, 0, 0}}, {0.35F, {35, 0, 0}}, {0.65F, {30, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("Head", {{0, {0, 25, 0}}, {0.35F, {10, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftUpperLeg", {{0, {-15, 0, 5}}, {0.35F, {-70, 0, 0}}, {0.65F, {-65, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightUpperLeg", {{0, {-5, 0, -8}}, {0.35F, {-70, 0, 0}}, {0.65F, {-55, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftLowerLeg", {{0, {25, 0, 0}}, {0.35F, {40, 0, 0}}, {0.65F, {100, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("RightLowerLeg", {{0, {10, 0, 0}}, {0.35F, {40, 0, 0}}, {0.65F, {90, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("LeftUpperArm", {{0, {0, 0, 75}}, {0.35F, {-40, 0, 20}}, {0.65F, {-30, 0, 15}}, {1, {0, 0, 8}}})
        .Turn("RightUpperArm",
              {{0, {0, 0, -80}}, {0.35F, {-40, 0, -20}}, {0.65F, {-30, 0, -15}}, {1, {0, 0, -8}}});
    clips.push_back(standUp.Build());

    return clips;
}

} // namespace

ModelDescription HeroArt::Build()
{
    ModelDescription hero;
    hero.name = "Hero";
    BuildSkeleton(hero);
    BuildBody(hero);
    // BuildClips reads the finished skeleton through a const reference and returns a separate
    // list, so the model does not change while clips are being built from it.
    hero.clips = BuildClips(hero);
    return hero;
}

} // namespace Artgen
