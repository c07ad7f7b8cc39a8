// A pointer array that owns its elements: emptying it, removing a position and
// destroying it delete the elements. Null elements are allowed.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

template <class TYPE>
requires std::is_pointer_v<TYPE>
class CAdrArray {
 public:
  CAdrArray() = default;
  CAdrArray(const CAdrArray&) = delete;
  CAdrArray& operator=(const CAdrArray&) = delete;
  virtual ~CAdrArray() { RemoveAll(); }

  // Appends `element`, taking ownership; returns its position.
  std::size_t Add(TYPE element) {
    m_elements.push_back(element);
    return m_elements.size() - 1;
  }
  // Throws std::out_of_range for a position outside the array.
  TYPE GetAt(std::size_t position) const { return m_elements.at(position); }
  TYPE operator[](std::size_t position) const { return GetAt(position); }
  std::size_t GetSize() const { return m_elements.size(); }
  bool IsEmpty() const { return m_elements.empty(); }

  // Deletes the element at `position` and closes the gap; throws std::out_of_range
  // for a position outside the array.
  void RemoveAt(std::size_t position) {
    TYPE element = m_elements.at(position);
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(position));
    delete element;
  }
  // Deletes every element, then empties the array and frees its storage.
  void RemoveAll() {
    std::vector<TYPE> elements;
    elements.swap(m_elements);
    for (TYPE element : elements) delete element;
  }

 private:
  std::vector<TYPE> m_elements;
};
