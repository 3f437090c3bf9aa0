// The glyph table's one block of 256 image pointers.
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"

#include "tessel/graphics/Image.h"

ImagePtrArrayWrapper::ImagePtrArrayWrapper() : m_pImages(new Orn::SmartPtr<Image>[Size]) {}

ImagePtrArrayWrapper::~ImagePtrArrayWrapper()
{
    delete[] m_pImages;
    m_pImages = nullptr;
}
