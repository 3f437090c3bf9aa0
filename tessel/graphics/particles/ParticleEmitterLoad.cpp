// Reading ".emitter" definition files into an emitter, and the process-wide
// cache of definitions read so far (one template per name for the run).
#include "tessel/graphics/particles/ParticleEmitter.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/particles/ParticleDefinitionSource.h"
#include "tessel/graphics/particles/ParticleType.h"

// The names whose definitions are being read, innermost first.
struct ParticleEmitter::LoadChain {
    // The definition name being read at this level of nesting.
    const char* m_pszName;
    // The load that asked for this one; null at the outermost level, since load passes nullptr.
    const LoadChain* m_pOuter;
};

namespace {

// Templates by name exactly as passed to load; deleted at exit.
class DefinitionCache {
public:
    DefinitionCache() : m_hDefinitions(97) {}
    // The cache lives in a function-local static, so this runs at exit and deletes every template
    // still cached.
    ~DefinitionCache() { clear(); }
    void clear()
    {
        // The cache owns its templates: each is deleted before the table is emptied, so no entry
        // is left pointing at freed memory.
        m_hDefinitions.forEach([](const Orn::String&, ParticleEmitter* pTemplate) { delete pTemplate; });
        m_hDefinitions.clear();
    }
    Orn::Hash<Orn::String, ParticleEmitter*> m_hDefinitions;
};

DefinitionCache& cache()
{
    // Built on first use, so any load, even one made during another static's construction, finds
    // the cache ready.
    static DefinitionCache s_cache;
    return s_cache;
}

// The z offset of a kind line: only from a third token on a line of exactly three.
int kindZOffset(const Orn::List<Orn::String>& lTokens) { return lTokens.size() == 3 ? lTokens.get(2).toInt() : 0; }

// A number token; "nan", "inf" and numbers beyond the float range would
// make particles that never move on (or an emission loop that never ends).
float floatAt(const Orn::List<Orn::String>& lTokens, int i)
{
    const Orn::String& sToken = lTokens.get(i);
    float f;
    // Non-numeric and non-finite tokens both fail here, and the message quotes the token as
    // written.
    if (!Orn::String::toFiniteFloat(sToken.getBuffer(), &f))
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Expecting a number : ") + sToken).getBuffer());
    return f;
}

// "normal" or "additive" in any case.
void setBlendingWord(ParticleEmitter& emitter, const Orn::String& sWord)
{
    ORN_TRACE();
    // Only the comparison is lowercased; the error message keeps the word as the file spelled it.
    Orn::String sLower = sWord.toLower();
    if (sLower == "normal")
        emitter.setBlendingMode(0);
    else if (sLower == "additive")
        emitter.setBlendingMode(1);
    else
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown BlendingMode ") + sWord).getBuffer());
}

} // namespace

void ParticleEmitter::clearDefinitionCache()
{
    ORN_TRACE();
    cache().clear();
}

// The key is the exact name, so names differing only in case are separate entries.
bool ParticleEmitter::isDefinitionCached(const char* pszName) { return cache().m_hDefinitions.hasKey(pszName); }

void ParticleEmitter::load(const char* pszName)
{
    ORN_TRACE();
    // An empty chain: no definition is being read yet.
    loadInto(pszName, nullptr);
}

void ParticleEmitter::loadInto(const char* pszName, const LoadChain* pLoading)
{
    ORN_TRACE();
    Orn::Hash<Orn::String, ParticleEmitter*>& hDefinitions = cache().m_hDefinitions;
    // On a miss the file is read into this emitter, its nested emitters are checked, and a
    // template is cached; on a hit only the final copy runs.
    if (!hDefinitions.hasKey(pszName)) {
        Orn::String sText = ParticleDefinitionSource::get().getText(pszName);
        readDefinition(pszName, sText.getBuffer());

        // A nested kind that leads back to a definition being read would make
        // emitters inside emitters without end, so nested definitions are
        // read now (each is cached, and so checked, once) and cycles refused.
        const LoadChain link = { pszName, pLoading };
        // Only kinds of the emitter kind can nest definitions; image and animation kinds are
        // skipped.
        for (Orn::ListNode<ParticleType*>* p = m_lTypes.getHead(); p; p = p->m_pNext) {
            if (p->m_value->m_nKind != ParticleType::KIND_EMITTER)
                continue;
            const Orn::String& sNested = p->m_value->m_sEmitterName;
            // Walks the chain from this level outward. Example: A nests B and B nests A. While
            // reading B, the chain is B then A, and the nested name A matches the outer link.
            for (const LoadChain* c = &link; c; c = c->m_pOuter) {
                if (sNested == c->m_pszName) {
                    Orn::String sChain = sNested;
                    // Prepends each name from this level out to the matching one. In the example
                    // sChain grows from "A" to "B -> A" to "A -> B -> A", and the loop stops when
                    // d reaches the match's outer link, which is null.
                    for (const LoadChain* d = &link; d != c->m_pOuter; d = d->m_pOuter)
                        sChain = Orn::String(d->m_pszName) + " -> " + sChain;
                    ORN_THROW(Orn::FatalErrorException,
                        Orn::String::format("Emitter '%s' contains itself: %s", sNested.getBuffer(), sChain.getBuffer())
                            .getBuffer());
                }
            }
            if (!hDefinitions.hasKey(sNested)) {
                // A throwaway emitter with no mode. Its only lasting effect is the cached
                // template, plus any failure thrown from deeper down.
                ParticleEmitter probe(nullptr);
                // Passing this level's link extends the chain, so the nested read can spot a way
                // back to any name above it.
                probe.loadInto(sNested.getBuffer(), &link);
            }
        }

        // The template is built and stored only after every nested check has passed; a throw
        // leaves the name uncached.
        ParticleEmitter* pTemplate = new ParticleEmitter(nullptr);
        // copyFrom deep-copies the kind records, so the template does not share them with this
        // emitter.
        pTemplate->copyFrom(this);
        hDefinitions.set(pszName, pTemplate);
    }
    // Runs on both paths, which is why position and base z come back as the template holds them.
    copyFrom(hDefinitions.get(pszName));
}

void ParticleEmitter::readDefinition(const char* pszName, const char* pszText)
{
    ORN_TRACE();
    Orn::TokenFileReader reader(pszText);
    // Each pass consumes one line; the loop ends when the reader reports no text left.
    while (!reader.isEmpty()) {
        reader.nextLine();
        // The line is noted before it is applied, so a throw from applyLine can be traced to it.
        // The number given is one more than the reader's own count.
        noteScriptLine(pszName, reader.getLineNumber() + 1, reader.getCurrentLine().getBuffer());
        applyLine(reader.getTokens());
    }
}

namespace {

typedef Orn::List<Orn::String> Tokens;
// Every word handler gets the emitter and the whole token list, with the word itself at index 0.
typedef void (*DefinitionHandler)(ParticleEmitter& emitter, const Tokens& lTokens);

Orn::SmartPtr<Image> imageAt(const Tokens& lTokens, int i)
{
    // The image named by token i, fetched through the definition source.
    return ParticleDefinitionSource::get().getImage(lTokens.get(i).getBuffer());
}

// The words of an ".emitter" file.
const ScriptWord<DefinitionHandler> s_aWords[] = {
    { "image", 2, [](ParticleEmitter& e, const Tokens& l) { e.addImageType(imageAt(l, 1), kindZOffset(l)); } },
    { "animation", 2,
        [](ParticleEmitter& e, const Tokens& l) {
            // Animation kind that plays frames in order (random frame off).
            e.addAnimationType(ParticleDefinitionSource::get().getAnimation(l.get(1).getBuffer()), false,
                kindZOffset(l));
        } },
    { "randomframe", 2,
        [](ParticleEmitter& e, const Tokens& l) {
            // Same lookup as "animation", but with the random-frame flag set.
            e.addAnimationType(ParticleDefinitionSource::get().getAnimation(l.get(1).getBuffer()), true,
                kindZOffset(l));
        } },
    { "emitter", 2,
        [](ParticleEmitter& e, const Tokens& l) { e.addEmitterType(l.get(1).getBuffer(), kindZOffset(l)); } },
    { "palette", 2, [](ParticleEmitter& e, const Tokens& l) { e.setPalette(imageAt(l, 1)); } },
    { "randomtint", 2, [](ParticleEmitter& e, const Tokens& l) { e.setRandomTint(imageAt(l, 1)); } },
    { "type", 2,
        [](ParticleEmitter& e, const Tokens& l) {
            // An unknown word here reaches only ORN_ASSERT, not the exception that the speedtype
            // and blending words throw.
            Orn::String sWord = l.get(1).toLower();
            if (sWord == "radial")
                e.setType(ParticleEmitter::TYPE_RADIAL);
            else if (sWord == "rect")
                e.setType(ParticleEmitter::TYPE_RECT);
            else
                ORN_ASSERT(false);
        } },
    { "emissionrate", 2, [](ParticleEmitter& e, const Tokens& l) { e.setEmissionRate(floatAt(l, 1)); } },
    { "lifetimerange", 3,
        [](ParticleEmitter& e, const Tokens& l) { e.setLifetimeRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "maxalpha", 2, [](ParticleEmitter& e, const Tokens& l) { e.setMaxAlpha(floatAt(l, 1)); } },
    { "fadefracrange", 3,
        [](ParticleEmitter& e, const Tokens& l) { e.setFadeFractions(floatAt(l, 1), floatAt(l, 2)); } },
    { "startscalerange", 3,
        [](ParticleEmitter& e, const Tokens& l) { e.setStartScaleRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "endscalerange", 3,
        [](ParticleEmitter& e, const Tokens& l) { e.setEndScaleRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "maxparticles", 2, [](ParticleEmitter& e, const Tokens& l) { e.setMaxParticles(l.get(1).toInt()); } },
    { "minparticles", 2, [](ParticleEmitter& e, const Tokens& l) { e.setMinParticles(l.get(1).toInt()); } },
    { "radiusrange", 3, [](ParticleEmitter& e, const Tokens& l) { e.setRadiusRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "rectsize", 3, [](ParticleEmitter& e, const Tokens& l) { e.setRadiusRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "emitanglerange", 3,
        [](ParticleEmitter& e, const Tokens& l) { e.setEmitAngleRange(l.get(1).toInt(), l.get(2).toInt()); } },
    { "startanglerange", 3,
        [](ParticleEmitter& e, const Tokens& l) { e.setStartAngleRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "endanglerange", 3,
        [](ParticleEmitter& e, const Tokens& l) { e.setEndAngleRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "relativeposition", 1, [](ParticleEmitter& e, const Tokens&) { e.setRelativePosition(true); } },
    { "delayrange", 3, [](ParticleEmitter& e, const Tokens& l) { e.setDelayRange(floatAt(l, 1), floatAt(l, 2)); } },
    { "speedtype", 2,
        [](ParticleEmitter& e, const Tokens& l) {
            // Kept unlowered for the error message.
            Orn::String sWord = l.get(1);
            Orn::String sLower = sWord.toLower();
            if (sLower == "radial")
                e.setSpeedType(ParticleEmitter::SPEED_RADIAL);
            else if (sLower == "absolute")
                e.setSpeedType(ParticleEmitter::SPEED_ABSOLUTE);
            else
                ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown SpeedType ") + sWord).getBuffer());
        } },
    { "blendingmode", 2, [](ParticleEmitter& e, const Tokens& l) { setBlendingWord(e, l.get(1)); } },
    { "blendmode", 2, [](ParticleEmitter& e, const Tokens& l) { setBlendingWord(e, l.get(1)); } },
    { "speedrange", 5,
        [](ParticleEmitter& e, const Tokens& l) {
            // Token order is x min, x max, y min, y max.
            e.setSpeedRange(floatAt(l, 1), floatAt(l, 2), floatAt(l, 3), floatAt(l, 4));
        } },
    { "accelerationrange", 5,
        [](ParticleEmitter& e, const Tokens& l) {
            // Same order as speedrange: x min, x max, y min, y max.
            e.setAccelerationRange(floatAt(l, 1), floatAt(l, 2), floatAt(l, 3), floatAt(l, 4));
        } },
    { "effectscale", 2, [](ParticleEmitter& e, const Tokens& l) { e.setEffectScale(floatAt(l, 1)); } },
};

} // namespace

void ParticleEmitter::applyLine(const Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // All table words are lowercase, so lowering the key makes words case-insensitive. Other
    // tokens keep their case.
    const Orn::String sKey = lTokens.get(0).toLower();
    // A null result means the word is not in the table.
    const ScriptWord<DefinitionHandler>* pWord = findScriptWord(s_aWords, sKey);
    if (!pWord)
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown command : ") + sKey).getBuffer());
    // A line too short for its word fails on the first token it lacks.
    if (lTokens.size() < pWord->m_nMinTokens)
        lTokens.get(pWord->m_nMinTokens - 1);
    // By now the line has at least the word's minimum token count. Extra tokens are left to the
    // handler, and only the kind words read a third one.
    pWord->m_pfnHandler(*this, lTokens);
}
