/*
 * Builds two animated creature models in code, as plain descriptions holding bones, materials,
 * mesh, blend shapes and clips. The order of the steps matters: AddBone and AddMaterial return the
 * indices that the mesh builder then binds solids to, and clips come last because they refer to
 * bones and shapes by name. SetJoint and SetMaterial stay in force until changed, so each solid
 * depends on the last calls before it. Solids are placed in model space, not relative to their
 * bone, and +z is the front of both creatures.
 */
#include "tools/artgen/CreatureArt.h"

#include "tools/artgen/ClipBuilder.h"

namespace Artgen
{

ModelDescription CreatureArt::Slime()
{
    ModelDescription slime;
    slime.name = "Slime";
    // The origin lies on the ground, so the scale keys of the clips flatten or stretch the blob
    // from its base up and not about its middle.
    const int body = slime.AddBone("Body", -1, {0.0F, 0.0F, 0.0F});
    const int top = slime.AddBone("Top", body, {0.0F, 0.4F, 0.0F});

    const int jelly = slime.AddMaterial({"Jelly", 0.2F, 0.85F, 0.25F});
    const int crown = slime.AddMaterial({"JellyTop", 0.55F, 1.0F, 0.35F});
    const int white = slime.AddMaterial({"EyeWhite", 1.0F, 1.0F, 1.0F});
    const int pupil = slime.AddMaterial({"Pupil", 0.05F, 0.08F, 0.05F});

    MeshBuilder& mesh = slime.mesh;
    mesh.SetJoint(body);
    mesh.SetMaterial(jelly);
    mesh.AddSphere({0.0F, 0.3F, 0.0F}, {0.48F, 0.32F, 0.48F}, 10, 6);
    mesh.SetJoint(top);
    mesh.SetMaterial(crown);
    mesh.AddSphere({0.0F, 0.55F, 0.0F}, {0.3F, 0.22F, 0.3F}, 8, 5);
    mesh.AddPrism({0.0F, 0.72F, 0.0F}, 0.09F, 0.0F, 0.18F, 5);
    for (const float side : {1.0F, -1.0F})
    {
        mesh.SetMaterial(white);
        // Each eye is turned 22 degrees outward, mirrored by side, and the pupil is set 0.03 m
        // further forward than the white so that it shows in front of it.
        mesh.AddBox({0.14F * side, 0.5F, 0.36F}, {0.13F, 0.16F, 0.05F},
                    Quat::Euler(0.0F, 22.0F * side, 0.0F));
        mesh.SetMaterial(pupil);
        mesh.AddBox({0.15F * side, 0.48F, 0.39F}, {0.06F, 0.09F, 0.03F},
                    Quat::Euler(0.0F, 22.0F * side, 0.0F));
    }

    // Blend shapes: "Squash" flattens and widens the whole blob on the ground; "Blink" closes
    // the eyes (each eye part flattened about its own middle height).
    slime.blendShapes.push_back({"Squash", [](const Vec3& p, int) {
                                     return Vec3{p.x * 1.3F, p.y * 0.6F, p.z * 1.3F};
                                 }});
    // The material indices are captured by value because the function is stored in the returned
    // model and outlives these locals.
    slime.blendShapes.push_back({"Blink", [white, pupil](const Vec3& p, int material)
                                 {
                                     // These heights must match the centres of the eye boxes
                                     // above. The top of the white at 0.58 moves to 0.5 + 0.08 *
                                     // 0.1 = 0.508.
                                     const float middle = material == white ? 0.5F : 0.48F;
                                     if (material != white && material != pupil)
                                         return p;
                                     return Vec3{p.x, middle + (p.y - middle) * 0.1F, p.z};
                                 }});

    ClipBuilder idle(slime, "Idle", 1.2F);
    // The scale keys begin and end at 1 and the swing runs one whole cycle, so the loop closes
    // without a jump.
    idle.Looping()
        .Scale("Body", {{0, {1, 1, 1}}, {0.5F, {1.08F, 0.9F, 1.08F}}, {1, {1, 1, 1}}})
        .Swing("Top", {0, 0, 0}, {0, 0, 5});
    slime.clips.push_back(idle.Build());

    ClipBuilder walk(slime, "Walk", 0.8F);
    // One hop per cycle, in place: there is no z movement. The body stays down until 0.15 and
    // again from 0.85, and peaks at 0.3 m halfway, 0.4 s in. First and last keys are equal in
    // every track, landing squash included.
    walk.Looping()
        .Move("Body",
              {{0, {0, 0, 0}}, {0.15F, {0, 0, 0}}, {0.5F, {0, 0.3F, 0}}, {0.85F, {0, 0, 0}}, {1, {0, 0, 0}}})
        .Scale("Body", {{0, {1.18F, 0.78F, 1.18F}},
                        {0.2F, {0.88F, 1.18F, 0.88F}},
                        {0.5F, {1, 1, 1}},
                        {0.85F, {1.05F, 0.95F, 1.05F}},
                        {1, {1.18F, 0.78F, 1.18F}}})
        .Turn("Top", {{0, {0, 0, 0}}, {0.3F, {-10, 0, 0}}, {0.7F, {8, 0, 0}}, {1, {0, 0, 0}}});
    slime.clips.push_back(walk.Build());

    ClipBuilder attack(slime, "Attack", 0.7F);
    // The three Body tracks share the key times 0.35 and 0.55, so crouch and lunge stay in step.
    // The lunge peaks at 0.55 * 0.7 = 0.385 s, 0.5 m forward, before returning to rest.
    attack.Move("Body", {{0, {0, 0, 0}}, {0.35F, {0, 0, -0.12F}}, {0.55F, {0, 0.18F, 0.5F}}, {1, {0, 0, 0}}})
        .Scale(
            "Body",
            {{0, {1, 1, 1}}, {0.35F, {1.25F, 0.72F, 1.25F}}, {0.55F, {0.85F, 1.2F, 0.85F}}, {1, {1, 1, 1}}})
        .Turn("Body", {{0, {0, 0, 0}}, {0.35F, {-12, 0, 0}}, {0.55F, {20, 0, 0}}, {1, {0, 0, 0}}});
    slime.clips.push_back(attack.Build());

    ClipBuilder hit(slime, "Hit", 0.4F);
    hit.Move("Body", {{0, {0, 0, 0}}, {0.3F, {0, 0, -0.15F}}, {1, {0, 0, 0}}})
        .Scale("Body", {{0, {1, 1, 1}}, {0.3F, {1.3F, 0.7F, 1.3F}}, {1, {1, 1, 1}}})
        .Turn("Top", {{0, {0, 0, 0}}, {0.3F, {-25, 0, 0}}, {1, {0, 0, 0}}});
    slime.clips.push_back(hit.Build());

    ClipBuilder death(slime, "Death", 1.0F);
    // Unlike the other clips this one does not return to rest: the last keys leave the blob at a
    // tenth of its height, so the tip at 0.9 m ends at 0.09 m.
    death
        .Scale("Body", {{0, {1, 1, 1}},
                        {0.25F, {0.8F, 1.3F, 0.8F}},
                        {0.8F, {1.7F, 0.12F, 1.7F}},
                        {1, {1.75F, 0.1F, 1.75F}}})
        .Turn("Top", {{0, {0, 0, 0}}, {0.25F, {0, 40, 0}}, {0.8F, {0, 0, 0}}});
    slime.clips.push_back(death.Build());

    // A blink keys only the "Blink" shape (and "Squash" at 0, as the shapes are keyed together),
    // no bone, so it can play on a layer over any other clip.
    ClipBuilder blink(slime, "Blink", 0.3F);
    // The eyes are fully shut between 0.4 and 0.6 of the clip, from 0.12 s to 0.18 s.
    blink.Shape("Blink", {{0, 0}, {0.4F, 1}, {0.6F, 1}, {1, 0}});
    slime.clips.push_back(blink.Build());
    return slime;
}

ModelDescription CreatureArt::Beetle()
{
    ModelDescription beetle;
    beetle.name = "Beetle";
    const int body = beetle.AddBone("Body", -1, {0.0F, 0.32F, 0.0F});
    const int head = beetle.AddBone("Head", body, {0.0F, 0.0F, 0.34F});
    const char* legNames[3] = {"Front", "Middle", "Back"};
    const float legZ[3] = {0.2F, 0.0F, -0.2F};
    // Bone order is relied on below: after Body (0) and Head (1) come the left legs 2 to 4, then
    // the right legs 5 to 7, each side front to back. Adding a bone before or among them breaks
    // the leg loops.
    for (const float side : {1.0F, -1.0F})
    {
        for (int i = 0; i < 3; ++i)
            beetle.AddBone(std::string("Leg") + legNames[i] + (side > 0.0F ? "Left" : "Right"), body,
                           {0.22F * side, -0.06F, legZ[i]});
    }

    const int shell = beetle.AddMaterial({"Shell", 0.58F, 0.16F, 0.9F});
    const int shellLine = beetle.AddMaterial({"ShellSeam", 0.25F, 0.05F, 0.4F});
    const int dark = beetle.AddMaterial({"Carapace", 0.12F, 0.1F, 0.16F});
    const int spots = beetle.AddMaterial({"Spots", 1.0F, 0.82F, 0.1F});
    const int eyes = beetle.AddMaterial({"Eyes", 1.0F, 0.3F, 0.1F, 1.0F, true});

    MeshBuilder& mesh = beetle.mesh;
    mesh.SetJoint(body);
    mesh.SetMaterial(shell);
    mesh.AddSphere({0.0F, 0.4F, -0.04F}, {0.34F, 0.2F, 0.42F}, 10, 5);
    mesh.SetMaterial(shellLine);
    mesh.AddBox({0.0F, 0.6F, -0.04F}, {0.03F, 0.02F, 0.7F});
    mesh.SetMaterial(dark);
    mesh.AddBox({0.0F, 0.3F, -0.02F}, {0.44F, 0.1F, 0.62F});
    mesh.SetMaterial(spots);
    for (const float side : {1.0F, -1.0F})
    {
        mesh.AddSphere({0.16F * side, 0.55F, 0.08F}, {0.06F, 0.04F, 0.06F}, 6, 3);
        mesh.AddSphere({0.18F * side, 0.52F, -0.18F}, {0.07F, 0.05F, 0.07F}, 6, 3);
    }

    mesh.SetJoint(head);
    mesh.SetMaterial(dark);
    mesh.AddSphere({0.0F, 0.32F, 0.42F}, {0.17F, 0.13F, 0.14F}, 8, 4);
    // Prisms grow along +y, so the 65 degree turn about x tips the horn forward.
    mesh.AddPrism({0.0F, 0.38F, 0.5F}, 0.05F, 0.0F, 0.3F, 5, Quat::Euler(65.0F, 0.0F, 0.0F)); // horn
    mesh.SetMaterial(eyes);
    for (const float side : {1.0F, -1.0F})
        mesh.AddBox({0.1F * side, 0.36F, 0.53F}, {0.06F, 0.05F, 0.04F});

    mesh.SetMaterial(dark);
    for (int leg = 2; leg < 8; ++leg)
    {
        const float side = leg < 5 ? 1.0F : -1.0F;
        mesh.SetJoint(leg);
        // The leg box is placed from the hip, so moving a leg bone moves its geometry too and the
        // leg keeps pivoting at its top.
        const Vec3 hip = beetle.BoneOrigin(leg);
        mesh.AddBox(hip + Vec3{0.1F * side, -0.1F, 0.0F}, {0.05F, 0.28F, 0.05F},
                    Quat::Euler(0.0F, 0.0F, 42.0F * side));
    }

    auto legs = [&](ClipBuilder& clip, float swing, float lift)
    {
        // Tripod gait: front and back legs of one side step with the middle leg of the other.
        for (int leg = 0; leg < 6; ++leg)
        {
            const float side = leg < 3 ? 1.0F : -1.0F;
            // Legs 0, 2 and 4 get phase 0 and legs 1, 3 and 5 get 0.5. For leg 3, not a middle leg
            // and not on the left, both comparisons are false and therefore equal, which gives
            // 0.5.
            const float phase = ((leg % 3 == 1) == (leg < 3)) ? 0.5F : 0.0F;
            clip.Swing(beetle.bones[static_cast<std::size_t>(leg + 2)].name, {0, 0, 0},
                       {0, swing, lift * side}, phase);
        }
    };

    ClipBuilder idle(beetle, "Idle", 1.5F);
    // Phase 0.25 starts the head at its full swing, as sin(pi / 2) is 1. It still loops, because a
    // whole cycle ends on the same value.
    idle.Looping().MoveSwing("Body", {0, 0, 0}, {0, 0.012F, 0}).Swing("Head", {0, 0, 0}, {4, 10, 0}, 0.25F);
    legs(idle, 3.0F, 2.0F);
    beetle.clips.push_back(idle.Build());

    ClipBuilder walk(beetle, "Walk", 0.5F);
    // The body bobs twice for each single roll from side to side. Move and turn are separate
    // tracks, so both can be keyed on Body.
    walk.Looping().MoveSwing("Body", {0, 0, 0}, {0, 0.02F, 0}, 0.0F, 2).Swing("Body", {0, 0, 0}, {0, 0, 4});
    legs(walk, 28.0F, 14.0F);
    beetle.clips.push_back(walk.Build());

    ClipBuilder attack(beetle, "Attack", 0.6F);
    // Head turns add to those of its parent Body: the head is tipped by -14 - 28 = -42 degrees in
    // the wind-up and by 8 + 22 = 30 at the strike.
    attack.Move("Body", {{0, {0, 0, 0}}, {0.4F, {0, 0.04F, -0.08F}}, {0.6F, {0, 0, 0.32F}}, {1, {0, 0, 0}}})
        .Turn("Body", {{0, {0, 0, 0}}, {0.4F, {-14, 0, 0}}, {0.6F, {8, 0, 0}}, {1, {0, 0, 0}}})
        .Turn("Head", {{0, {0, 0, 0}}, {0.4F, {-28, 0, 0}}, {0.6F, {22, 0, 0}}, {1, {0, 0, 0}}});
    beetle.clips.push_back(attack.Build());

    ClipBuilder hit(beetle, "Hit", 0.35F);
    hit.Move("Body", {{0, {0, 0, 0}}, {0.3F, {0, 0.02F, -0.12F}}, {1, {0, 0, 0}}})
        .Turn("Body", {{0, {0, 0, 0}}, {0.3F, {-16, 0, 6}}, {1, {0, 0, 0}}})
        .Turn("Head", {{0, {0, 0, 0}}, {0.3F, {-20, 0, 0}}, {1, {0, 0, 0}}});
    beetle.clips.push_back(hit.Build());

    ClipBuilder death(beetle, "Death", 1.0F);
    // The roll goes through a key at 90 degrees because a single 180 degree step between two
    // rotations has no shorter way round and could turn either way.
    death.Move("Body", {{0, {0, 0, 0}}, {0.3F, {0, 0.3F, 0}}, {0.6F, {0, 0.12F, 0}}, {1, {0, 0.1F, 0}}})
        .Turn("Body", {{0, {0, 0, 0}}, {0.3F, {0, 0, 90}}, {0.6F, {0, 0, 180}}, {1, {0, 0, 180}}});
    for (int leg = 2; leg < 8; ++leg)
    {
        // The sign mirrors the curl, so left and right legs fold symmetrically.
        const float side = leg < 5 ? 1.0F : -1.0F;
        death.Turn(beetle.bones[static_cast<std::size_t>(leg)].name, {{0, {0, 0, 0}},
                                                                      {0.6F, {0, 0, -50 * side}},
                                                                      {0.8F, {0, 0, -30 * side}},
                                                                      {1, {0, 0, -55 * side}}});
    }
    beetle.clips.push_back(death.Build());
    return beetle;
}

} // namespace Artgen
