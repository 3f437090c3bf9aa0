// Where an event report goes (target, id, data) and the means to send it.
#pragma once

class ICallbackTarget;

// The target is neither owned nor counted: whoever owns a trigger clears its
// target (or releases the trigger) before the target is destroyed.
class CallbackTrigger {
public:
    CallbackTrigger();
    virtual ~CallbackTrigger();

    virtual void getCallback(ICallbackTarget** ppTarget, int* pnId, void** ppData) const;
    virtual void setCallback(ICallbackTarget* pTarget, int nId, void* pData);
    virtual ICallbackTarget* getTarget() const { return m_pTarget; }
    virtual int getId() const { return m_nId; }
    virtual void* getData() const { return m_pData; }
    virtual void setTarget(ICallbackTarget* pTarget) { m_pTarget = pTarget; }
    virtual void setId(int nId) { m_nId = nId; }
    virtual void setData(void* pData) { m_pData = pData; }

    // Sends onCallback(id, data) to the target; false (and nothing sent)
    // while the trigger has no target.
    virtual bool fire();

private:
    ICallbackTarget* m_pTarget;
    int m_nId;
    void* m_pData;
};
