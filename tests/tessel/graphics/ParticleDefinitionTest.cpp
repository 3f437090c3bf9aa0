// ".emitter" definition files: every keyword and kind, the z-offset rule,
// order-dependent lines, the per-name cache, the error texts, and refusing
// definitions that nest themselves.
#include "ParticleTestSupport.h"
#include "ThrownMessage.h"
#include "tessel/graphics/particles/ParticleType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Loads the text as "t.emitter" into a new emitter of the env's mode.
void loadText(ParticleEnv& env, ParticleEmitter& emitter, const std::string& sText)
{
    // Assigning through the map's operator[] replaces any earlier text under "t.emitter"; the
    // emitter then reads the definition back from the environment's source by that name.
    env.m_source.m_texts["t.emitter"] = sText;
    emitter.load("t.emitter");
}

// The message of the exception that loading the text throws ("" if none).
std::string loadError(const std::string& sText)
{
    ParticleEnv env;
    // Registering "spark" lets the cases with "image spark" resolve, while "image nothing" still
    // finds no image and yields the not-found message.
    env.m_source.m_images["spark"] = ParticleEnv::dot();
    ParticleEmitter emitter(&env.m_mode);
    // The emitter is built outside the lambda, so only the load itself runs inside thrownMessage.
    return thrownMessage([&] { loadText(env, emitter, sText); });
}

} // namespace

TEST(ParticleDefinition, OneImageLineKeepsTheDefaults)
{
    ParticleEnv env;
    env.m_source.m_images["spark"] = ParticleEnv::dot();
    ParticleEmitter e(&env.m_mode);
    // The "#" line is skipped, so the single "image spark" line yields exactly one kind record and
    // every other setting keeps its default.
    loadText(env, e, "# a comment\nimage spark\n");
    ASSERT_EQ(1, e.getTypes().size());
    ParticleType* pType = e.getTypes().get(0);
    EXPECT_EQ(ParticleType::KIND_IMAGE, pType->m_nKind);
    EXPECT_EQ(0, pType->m_nZOffset);
    // The kind holds the very image object registered in the source, compared by pointer.
    EXPECT_EQ(env.m_source.m_images["spark"].get(), pType->m_pImage.get());
    EXPECT_FLOAT_EQ(1.0f, e.getEmissionRate());
    float a, b, c, d;
    // With no lifetimerange line both ends default to 10000; the start-scale and fade getters
    // return false when those lines are absent, and the emit angle spans the full 0 to 360.
    e.getLifetimeRange(&a, &b);
    EXPECT_FLOAT_EQ(10000.0f, a);
    EXPECT_FLOAT_EQ(10000.0f, b);
    EXPECT_FALSE(e.getStartScaleRange(&a, &b));
    EXPECT_FALSE(e.getFadeFractions(&a, &b));
    EXPECT_EQ(ParticleEmitter::SPEED_NONE, e.getSpeedType());
    e.getAccelerationRange(&a, &b, &c, &d);
    EXPECT_EQ(ParticleEmitter::ACCEL_NONE, e.getAccelerationType());
    int nMin, nMax;
    e.getEmitAngleRange(&nMin, &nMax);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(360, nMax);
}

TEST(ParticleDefinition, ZOffsetOnlyFromALineOfExactlyThreeTokens)
{
    ParticleEnv env;
    env.m_source.m_images["spark"] = ParticleEnv::dot();
    env.m_source.m_animations["twinkle"] = ParticleEnv::frames(2, 10.0f, true);
    // The nested definition must exist, because the emitter line reads it while the container
    // loads.
    env.m_source.m_texts["n.emitter"] = "image spark\n";
    ParticleEmitter e(&env.m_mode);
    loadText(env, e,
        "image spark\nimage spark 5\nimage spark 5 9\nanimation twinkle 2\nrandomframe twinkle 3\n"
        "emitter n.emitter 4\n");
    // Expected z-offsets per line: two tokens give 0, "image spark 5" gives 5, the four-token
    // "image spark 5 9" falls back to 0, and the animation, randomframe and emitter lines take
    // their third tokens 2, 3 and 4.
    const int kZ[] = { 0, 5, 0, 2, 3, 4 };
    // Kind numbers are 0 for image, 1 for both animation and randomframe, and 2 for a nested
    // emitter; the two animation kinds differ only in m_bRandomFrame, checked below.
    const int kKind[] = { 0, 0, 0, 1, 1, 2 };
    ASSERT_EQ(6, e.getTypes().size());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(kZ[i], e.getTypes().get(i)->m_nZOffset) << "line " << i;
        EXPECT_EQ(kKind[i], e.getTypes().get(i)->m_nKind) << "line " << i;
    }
    EXPECT_FALSE(e.getTypes().get(3)->m_bRandomFrame);
    EXPECT_TRUE(e.getTypes().get(4)->m_bRandomFrame);
    EXPECT_EQ(Orn::String("n.emitter"), e.getTypes().get(5)->m_sEmitterName);
}

TEST(ParticleDefinition, EveryKeywordInAnyCase)
{
    ParticleEnv env;
    env.m_source.m_images["pal"] = ParticleEnv::dot(64, 1);
    env.m_source.m_images["tints"] = ParticleEnv::dot(8, 8);
    ParticleEmitter e(&env.m_mode);
    // Keywords and the values of type, speedtype and blendmode match in any case; "emitanglerange
    // 10.5 20" is read back as the integers 10 and 20, and "rectsize" lands in the radius range.
    loadText(env, e,
        "EmissionRate 12.5\nLIFETIMERANGE 1 3\nmaxalpha 0.5\nfadefracrange 0.8 0.2\nstartscalerange 0.5 1\n"
        "endscalerange 2 4\nmaxparticles 40\nminparticles 3\nType RECT\nrectsize 200 50\nemitanglerange 10.5 20\n"
        "startanglerange -5 5\nendanglerange 90 180\nrelativeposition\ndelayrange 0.1 0.2\nspeedtype Radial\n"
        "speedrange 1 2 3 4\naccelerationrange -1 1 -2 2\neffectscale 2\nblendmode Additive\n"
        "randomtint tints\npalette pal\n");
    float a, b, c, d;
    EXPECT_FLOAT_EQ(12.5f, e.getEmissionRate());
    e.getLifetimeRange(&a, &b);
    EXPECT_FLOAT_EQ(3.0f, b);
    EXPECT_FLOAT_EQ(0.5f, e.getMaxAlpha());
    EXPECT_TRUE(e.getFadeFractions(&a, &b));
    EXPECT_FLOAT_EQ(0.8f, a);
    EXPECT_FLOAT_EQ(0.2f, b);
    EXPECT_TRUE(e.getEndScaleRange(&a, &b));
    EXPECT_FLOAT_EQ(4.0f, b);
    EXPECT_EQ(40, e.getMaxParticles());
    EXPECT_EQ(3, e.getMinParticles());
    EXPECT_EQ(ParticleEmitter::TYPE_RECT, e.getType());
    // The values 200 and 50 are accepted as min and max radius because "Type RECT" came first; the
    // same rectsize line alone fails the min <= max check in ErrorTexts.
    e.getRadiusRange(&a, &b);
    EXPECT_FLOAT_EQ(200.0f, a);
    EXPECT_FLOAT_EQ(50.0f, b);
    int nMin, nMax;
    e.getEmitAngleRange(&nMin, &nMax);
    EXPECT_EQ(10, nMin);
    EXPECT_EQ(20, nMax);
    e.getStartAngleRange(&a, &b);
    EXPECT_FLOAT_EQ(-5.0f, a);
    e.getEndAngleRange(&a, &b);
    EXPECT_FLOAT_EQ(180.0f, b);
    EXPECT_TRUE(e.getRelativePosition());
    e.getDelayRange(&a, &b);
    EXPECT_FLOAT_EQ(0.2f, b);
    EXPECT_EQ(ParticleEmitter::SPEED_RADIAL, e.getSpeedType());
    e.getSpeedRange(&a, &b, &c, &d);
    EXPECT_FLOAT_EQ(4.0f, d);
    // An accelerationrange line alone gives ACCEL_ABSOLUTE, and its third value, -2, is the y
    // minimum.
    EXPECT_EQ(ParticleEmitter::ACCEL_ABSOLUTE, e.getAccelerationType());
    e.getAccelerationRange(&a, &b, &c, &d);
    EXPECT_FLOAT_EQ(-2.0f, c);
    EXPECT_FLOAT_EQ(2.0f, e.getEffectScale());
    EXPECT_EQ(1, e.getBlendingMode());
    // With both randomtint and palette lines present, the reported colour mode is COLOR_PALETTE,
    // and the palette is the "pal" image itself.
    EXPECT_EQ(ParticleEmitter::COLOR_PALETTE, e.getColorMode());
    EXPECT_EQ(env.m_source.m_images["pal"].get(), e.getPalette().get());
}

TEST(ParticleDefinition, SpeedRangeMakesAbsoluteUntilALaterSpeedType)
{
    ParticleEnv env;
    ParticleEmitter e(&env.m_mode);
    // No image is needed here, since the text declares no kinds.
    loadText(env, e, "speedrange 10 20 -5 5\n");
    EXPECT_EQ(ParticleEmitter::SPEED_ABSOLUTE, e.getSpeedType());
    // A second name is used because another load of "t.emitter" would reuse its first reading; in
    // this text the later speedtype line overrides the absolute type that speedrange set.
    env.m_source.m_texts["r.emitter"] = "speedrange 10 20 -5 5\nspeedtype radial\n";
    ParticleEmitter r(&env.m_mode);
    r.load("r.emitter");
    EXPECT_EQ(ParticleEmitter::SPEED_RADIAL, r.getSpeedType());
}

TEST(ParticleDefinition, ErrorTexts)
{
    struct Case {
        const char* m_pszText;
        const char* m_pszError;
    };
    // Unknown commands are reported in lower case whatever their spelling, while bad SpeedType and
    // BlendingMode values keep theirs; each range check fails on the line that sets min above max.
    const Case kCases[] = {
        { "image spark\nsparkle 1\n", "Unknown command : sparkle" },
        { "SPARKLE 1\n", "Unknown command : sparkle" },
        { "speedtype Curved\n", "Unknown SpeedType Curved" },
        { "blendingmode Multiply\n", "Unknown BlendingMode Multiply" },
        { "fadefracrange 0.2 1.5\n", "Expecting fractions" },
        { "type hexagon\n", "Assertion failed : false" },
        { "rectsize 200 50\n", "Assertion failed : m_fMinRadius <= m_fMaxRadius" },
        { "lifetimerange 5 1\n", "Assertion failed : m_fLifetimeMin <= m_fLifetimeMax" },
        { "startscalerange 2 1\n", "Assertion failed : m_fScaleStartMin <= m_fScaleStartMax" },
        { "endscalerange 2 1\n", "Assertion failed : m_fScaleEndMin <= m_fScaleEndMax" },
        { "emitanglerange 90 10\n", "Assertion failed : m_fAngleMin <= m_fAngleMax" },
        { "delayrange 1 0\n", "Assertion failed : m_fMinDelay <= m_fMaxDelay" },
        { "speedrange 2 1 2 1\n", "Assertion failed : m_fSpeedXMin <= m_fSpeedXMax" },
        { "speedrange 1 2 2 1\n", "Assertion failed : m_fSpeedYMin <= m_fSpeedYMax" },
        { "accelerationrange 2 1 0 0\n", "Assertion failed : m_fAccelXMin <= m_fAccelXMax" },
        { "accelerationrange 0 0 2 1\n", "Assertion failed : m_fAccelYMin <= m_fAccelYMax" },
        { "image nothing\n", "Image 'nothing' not found" },
        // Numbers that are not finite would stall the particles' stepping.
        { "emissionrate inf\n", "Expecting a number : inf" },
        { "lifetimerange 1 NaN\n", "Expecting a number : NaN" },
        { "speedrange 0 1 0 1e39\n", "Expecting a number : 1e39" },
    };
    // Each case loads into a new env and emitter built by loadError; 1e39 is refused like inf and
    // NaN because it lies beyond the largest float.
    for (const Case& c : kCases)
        EXPECT_EQ(c.m_pszError, loadError(c.m_pszText)) << c.m_pszText;
    // A missing token is the token list's range error.
    EXPECT_EQ(0u, loadError("lifetimerange 1\n").find("List index out of range"));
    // Accepted: fade-in after fade-out, a rect wider than high after "type rect".
    EXPECT_EQ("", loadError("fadefracrange 0.8 0.2\ntype rect\nrectsize 200 50\n"));
}

TEST(ParticleDefinition, UnknownWordNamesTheFileAndLine)
{
    ParticleEnv env;
    env.m_source.m_images["spark"] = ParticleEnv::dot();
    env.m_source.m_texts["outer.emitter"] = "maxparticles 3\nemitter inner.emitter\n";
    env.m_source.m_texts["inner.emitter"] = "image spark\n# comment\nsparkle 1\n";
    // Nested definitions are read once their container has been read.
    ParticleEmitter emitter(&env.m_mode);
    // The inner file's note appears while the outer file loads, so a nested definition's errors
    // surface through its container's load.
    EXPECT_THAT(thrownNotes([&] { emitter.load("outer.emitter"); }),
        testing::Contains("inner.emitter line 3: sparkle 1"));
}

TEST(ParticleDefinition, ReadOncePerNameAndCaseSensitive)
{
    ParticleEnv env;
    env.m_source.m_images["spark"] = ParticleEnv::dot();
    env.m_source.m_texts["a.emitter"] = "image spark 2\nmaxparticles 7\n";
    env.m_source.m_texts["A.emitter"] = "image spark\n";
    ParticleEmitter first(&env.m_mode);
    first.load("a.emitter");
    first.setPosition(10, 10);
    ParticleEmitter second(&env.m_mode);
    second.load("a.emitter");
    // The second load reuses the cached reading, so the text is read once yet the settings still
    // arrive; the position set on the first emitter is not carried over.
    EXPECT_EQ(1, env.m_source.m_reads["a.emitter"]);
    EXPECT_EQ(7, second.getMaxParticles());
    EXPECT_EQ(Point(0.0f, 0.0f), second.getPosition());
    ASSERT_EQ(1, second.getTypes().size());
    // Each emitter gets its own kind record: distinct objects holding the same z-offset of 2.
    EXPECT_NE(first.getTypes().get(0), second.getTypes().get(0));
    EXPECT_EQ(2, second.getTypes().get(0)->m_nZOffset);
    ParticleEmitter other(&env.m_mode);
    other.load("A.emitter");
    EXPECT_EQ(1, env.m_source.m_reads["A.emitter"]);
    // "A.emitter" is a separate entry read on its own; it has no maxparticles line, so it shows
    // the default of 100.
    EXPECT_EQ(100, other.getMaxParticles());
}

TEST(ParticleDefinition, FailedReadIsNotCached)
{
    ParticleEnv env;
    env.m_source.m_texts["bad.emitter"] = "maxparticles 9\nbogus\n";
    ParticleEmitter e(&env.m_mode);
    EXPECT_THROW(e.load("bad.emitter"), Orn::FatalErrorException);
    // Settings applied before the failing "bogus" line stay in the emitter, here maxparticles 9.
    EXPECT_EQ(9, e.getMaxParticles());
    EXPECT_FALSE(ParticleEmitter::isDefinitionCached("bad.emitter"));
    EXPECT_THROW(e.load("bad.emitter"), Orn::FatalErrorException);
    // The failure left nothing cached, so the second load reads the text again, making two reads.
    EXPECT_EQ(2, env.m_source.m_reads["bad.emitter"]);
    // A name with no text at all throws ResourceException, whereas a parse failure throws
    // FatalErrorException.
    EXPECT_THROW(e.load("missing.emitter"), Orn::ResourceException);
}

TEST(ParticleDefinition, NestingItselfOrACycleIsRefused)
{
    ParticleEnv env;
    env.m_source.m_images["spark"] = ParticleEnv::dot();
    env.m_source.m_texts["self.emitter"] = "minparticles 1\nemitter self.emitter\n";
    env.m_source.m_texts["a.emitter"] = "emitter b.emitter\n";
    env.m_source.m_texts["b.emitter"] = "image spark\nemitter c.emitter\n";
    env.m_source.m_texts["c.emitter"] = "emitter a.emitter\n";
    env.m_source.m_texts["ok.emitter"] = "emitter leaf.emitter\nemitter leaf.emitter\n";
    env.m_source.m_texts["leaf.emitter"] = "image spark\n";
    ParticleEmitter e(&env.m_mode);
    // The message names the definition where the cycle closes, then the chain of names from it
    // back to itself.
    EXPECT_EQ("Emitter 'self.emitter' contains itself: self.emitter -> self.emitter",
        thrownMessage<Orn::FatalErrorException>([&] { e.load("self.emitter"); }));
    ParticleEmitter fresh(&env.m_mode);
    // Loading b.emitter runs b, c, a and back to b, so the chain starts and ends at b.
    EXPECT_EQ("Emitter 'b.emitter' contains itself: b.emitter -> c.emitter -> a.emitter -> b.emitter",
        thrownMessage<Orn::FatalErrorException>([&] { fresh.load("b.emitter"); }));
    // No definition on a refused chain is cached, including a.emitter and c.emitter, which were
    // read only as part of b's load.
    for (const char* pszName : { "self.emitter", "a.emitter", "b.emitter", "c.emitter" })
        EXPECT_FALSE(ParticleEmitter::isDefinitionCached(pszName)) << pszName;

    // The same definition nested twice is no cycle; it is read once.
    ParticleEmitter ok(&env.m_mode);
    ok.load("ok.emitter");
    EXPECT_TRUE(ParticleEmitter::isDefinitionCached("leaf.emitter"));
    EXPECT_EQ(1, env.m_source.m_reads["leaf.emitter"]);
    // One event yields one particle per kind record, so the two leaf lines give two particles.
    ok.emit(1);
    EXPECT_EQ(2, ok.getParticles().size());
}

TEST(ParticleDefinition, ReadsThroughTheApplicationsResources)
{
    ParticleEnv env;
    // Clearing the definition source makes loads go through the application resources added on
    // env.m_env instead of m_source.
    ParticleDefinitionSource::set(nullptr);
    env.m_env.addText("outer.emitter", "maxparticles 33\nemitter inner.emitter\nanimation glow.anim 2\n");
    env.m_env.addText("inner.emitter", "emissionrate 4\n");
    env.m_env.addText("glow.anim", "seq default\n");
    ParticleEmitter e(&env.m_mode);
    e.load("outer.emitter");
    EXPECT_EQ(33, e.getMaxParticles());
    ASSERT_EQ(2, e.getTypes().size());
    // The animation line reads "glow.anim" through the same resources and leaves it in the
    // application's animation cache.
    EXPECT_TRUE(e.getTypes().get(1)->m_pAnimation->hasSequence("default"));
    EXPECT_TRUE(env.m_env.m_pApp->isAnimationCached("glow.anim"));
    e.emit(1);
    // One event gives one particle per kind; the first carries the nested emitter built from
    // inner.emitter, whose emissionrate 4 is checked next.
    ASSERT_EQ(2, e.getParticles().size());
    EXPECT_FLOAT_EQ(4.0f, e.getParticles().get(0)->getNestedEmitter()->getEmissionRate());
    // An unknown name read through the application resources also throws ResourceException.
    EXPECT_THROW(e.load("absent.emitter"), Orn::ResourceException);
}
