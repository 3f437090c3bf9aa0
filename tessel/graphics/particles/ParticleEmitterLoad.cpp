// Reading ".emitter" definition files into an emitter, and the process-wide
// cache of definitions read so far (one template per name for the run).
#include "tessel/graphics/particles/ParticleEmitter.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TokenFileReader.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/particles/ParticleDefinitionSource.h"
#include "tessel/graphics/particles/ParticleType.h"

// The names whose definitions are being read, innermost first.
struct ParticleEmitter::LoadChain {
    const char* m_pszName;
    const LoadChain* m_pOuter;
};

namespace {

// Templates by name exactly as passed to load; deleted at exit.
class DefinitionCache {
public:
    DefinitionCache() : m_hDefinitions(97) {}
    ~DefinitionCache() { clear(); }
    void clear()
    {
        m_hDefinitions.forEach([](const Orn::String&, ParticleEmitter* pTemplate) { delete pTemplate; });
        m_hDefinitions.clear();
    }
    Orn::Hash<Orn::String, ParticleEmitter*> m_hDefinitions;
};

DefinitionCache& cache()
{
    static DefinitionCache s_cache;
    return s_cache;
}

// The z offset of a kind line: only from a third token on a line of exactly three.
int kindZOffset(const Orn::List<Orn::String>& lTokens)
{
    return lTokens.size() == 3 ? lTokens.get(2).toInt() : 0;
}

// A number token; "nan", "inf" and numbers beyond the float range would
// make particles that never move on (or an emission loop that never ends).
float floatAt(const Orn::List<Orn::String>& lTokens, int i)
{
    const Orn::String& sToken = lTokens.get(i);
    float f;
    if (!Orn::String::toFiniteFloat(sToken.getBuffer(), &f))
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Expecting a number : ") + sToken).getBuffer());
    return f;
}

} // namespace

void ParticleEmitter::clearDefinitionCache()
{
    ORN_TRACE();
    cache().clear();
}

bool ParticleEmitter::isDefinitionCached(const char* pszName) { return cache().m_hDefinitions.hasKey(pszName); }

void ParticleEmitter::load(const char* pszName)
{
    ORN_TRACE();
    loadInto(pszName, nullptr);
}

void ParticleEmitter::loadInto(const char* pszName, const LoadChain* pLoading)
{
    ORN_TRACE();
    Orn::Hash<Orn::String, ParticleEmitter*>& hDefinitions = cache().m_hDefinitions;
    if (!hDefinitions.hasKey(pszName)) {
        Orn::String sText = ParticleDefinitionSource::get().getText(pszName);
        readDefinition(sText.getBuffer());

        // A nested kind that leads back to a definition being read would make
        // emitters inside emitters without end, so nested definitions are
        // read now (each is cached, and so checked, once) and cycles refused.
        const LoadChain link = { pszName, pLoading };
        for (Orn::ListNode<ParticleType*>* p = m_lTypes.getHead(); p; p = p->m_pNext) {
            if (p->m_value->m_nKind != ParticleType::KIND_EMITTER)
                continue;
            const Orn::String& sNested = p->m_value->m_sEmitterName;
            for (const LoadChain* c = &link; c; c = c->m_pOuter) {
                if (sNested == c->m_pszName) {
                    Orn::String sChain = sNested;
                    for (const LoadChain* d = &link; d != c->m_pOuter; d = d->m_pOuter)
                        sChain = Orn::String(d->m_pszName) + " -> " + sChain;
                    ORN_THROW(Orn::FatalErrorException,
                        Orn::String::format("Emitter '%s' contains itself: %s", sNested.getBuffer(), sChain.getBuffer())
                            .getBuffer());
                }
            }
            if (!hDefinitions.hasKey(sNested)) {
                ParticleEmitter probe(nullptr);
                probe.loadInto(sNested.getBuffer(), &link);
            }
        }

        ParticleEmitter* pTemplate = new ParticleEmitter(nullptr);
        pTemplate->copyFrom(this);
        hDefinitions.set(pszName, pTemplate);
    }
    copyFrom(hDefinitions.get(pszName));
}

void ParticleEmitter::readDefinition(const char* pszText)
{
    ORN_TRACE();
    Orn::TokenFileReader reader(pszText);
    while (!reader.isEmpty()) {
        reader.nextLine();
        applyLine(reader.getTokens());
    }
}

void ParticleEmitter::applyLine(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    ParticleDefinitionSource& source = ParticleDefinitionSource::get();
    const Orn::String sKey = lTokens.get(0).toLower();
    if (sKey == "image") {
        addImageType(source.getImage(lTokens.get(1).getBuffer()), kindZOffset(lTokens));
    } else if (sKey == "animation" || sKey == "randomframe") {
        Orn::SmartPtr<Animation> pAnimation = source.getAnimation(lTokens.get(1).getBuffer());
        addAnimationType(pAnimation, sKey == "randomframe", kindZOffset(lTokens));
    } else if (sKey == "emitter") {
        addEmitterType(lTokens.get(1).getBuffer(), kindZOffset(lTokens));
    } else if (sKey == "palette") {
        setPalette(source.getImage(lTokens.get(1).getBuffer()));
    } else if (sKey == "randomtint") {
        setRandomTint(source.getImage(lTokens.get(1).getBuffer()));
    } else if (sKey == "type") {
        Orn::String sWord = lTokens.get(1).toLower();
        if (sWord == "radial")
            setType(TYPE_RADIAL);
        else if (sWord == "rect")
            setType(TYPE_RECT);
        else
            ORN_ASSERT(false);
    } else if (sKey == "emissionrate") {
        setEmissionRate(floatAt(lTokens, 1));
    } else if (sKey == "lifetimerange") {
        setLifetimeRange(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "maxalpha") {
        setMaxAlpha(floatAt(lTokens, 1));
    } else if (sKey == "fadefracrange") {
        setFadeFractions(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "startscalerange") {
        setStartScaleRange(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "endscalerange") {
        setEndScaleRange(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "maxparticles") {
        setMaxParticles(lTokens.get(1).toInt());
    } else if (sKey == "minparticles") {
        setMinParticles(lTokens.get(1).toInt());
    } else if (sKey == "radiusrange" || sKey == "rectsize") {
        setRadiusRange(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "emitanglerange") {
        setEmitAngleRange(lTokens.get(1).toInt(), lTokens.get(2).toInt());
    } else if (sKey == "startanglerange") {
        setStartAngleRange(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "endanglerange") {
        setEndAngleRange(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "relativeposition") {
        setRelativePosition(true);
    } else if (sKey == "delayrange") {
        setDelayRange(floatAt(lTokens, 1), floatAt(lTokens, 2));
    } else if (sKey == "speedtype") {
        Orn::String sWord = lTokens.get(1);
        Orn::String sLower = sWord.toLower();
        if (sLower == "radial")
            setSpeedType(SPEED_RADIAL);
        else if (sLower == "absolute")
            setSpeedType(SPEED_ABSOLUTE);
        else
            ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown SpeedType ") + sWord).getBuffer());
    } else if (sKey == "blendingmode" || sKey == "blendmode") {
        Orn::String sWord = lTokens.get(1);
        Orn::String sLower = sWord.toLower();
        if (sLower == "normal")
            setBlendingMode(0);
        else if (sLower == "additive")
            setBlendingMode(1);
        else
            ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown BlendingMode ") + sWord).getBuffer());
    } else if (sKey == "speedrange") {
        setSpeedRange(floatAt(lTokens, 1), floatAt(lTokens, 2), floatAt(lTokens, 3), floatAt(lTokens, 4));
    } else if (sKey == "accelerationrange") {
        setAccelerationRange(floatAt(lTokens, 1), floatAt(lTokens, 2), floatAt(lTokens, 3), floatAt(lTokens, 4));
    } else if (sKey == "effectscale") {
        setEffectScale(floatAt(lTokens, 1));
    } else {
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown command : ") + sKey).getBuffer());
    }
}
