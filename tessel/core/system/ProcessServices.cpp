// The installed process services.
#include "tessel/core/system/ProcessServices.h"

// Stored as given by setProcessServices and never deleted here; null until then.
static IProcessServices* s_pProcessServices = nullptr;

void setProcessServices(IProcessServices* pServices) { s_pProcessServices = pServices; }

IProcessServices* getProcessServices() { return s_pProcessServices; }
