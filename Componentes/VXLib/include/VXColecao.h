// A small persistent collection of items of one class, as the component streaming keeps them: items
// know their collection and position, the collection keeps the component given at creation as its
// owner. TSeries (uSeries.h) and TSessions (uSessions.h) are collections of this kind.
#pragma once

#include <memory>
#include <vector>

#include "vcl/classes.h"

// Raised by Assign from a source of another class.
[[noreturn]] void ErroAtribuicao(const vcl::TObject* Source, const vcl::String& Destino);

template <class TItem>
class TVXColecao : public vcl::TPersistent {
public:
  explicit TVXColecao(vcl::TComponent* AOwner) : owner_(AOwner) {}
  TVXColecao(const TVXColecao&) = delete;
  TVXColecao& operator=(const TVXColecao&) = delete;

  int Count() const { return int(items_.size()); }
  TItem* Items(int Index) const { return items_.at(size_t(Index)).get(); }
  // Copies Value into the item at Index through the item's Assign.
  void SetItems(int Index, const TItem& Value) { Items(Index)->Assign(&Value); }
  // Inserts a new item at Index, every field zero.
  TItem* Insert(int Index) {
    if (Index < 0 || Index > Count()) Index = Count();
    auto it = items_.insert(items_.begin() + Index, std::make_unique<TItem>());
    Renumera();
    return it->get();
  }
  void Delete(int Index) {
    items_.erase(items_.begin() + Index);
    Renumera();
  }
  void Clear() { items_.clear(); }
  // The component given at creation (the streaming path); nullptr when none.
  vcl::TComponent* GetOwner() const { return owner_; }

  // Clears this collection and adds one new item per source item through the item's Assign.
  void Assign(const TVXColecao& Source) {
    if (&Source == this) return;
    std::vector<std::unique_ptr<TItem>> novos;
    for (auto& s : Source.items_) {
      novos.push_back(std::make_unique<TItem>());
      novos.back()->Assign(s.get());
    }
    items_ = std::move(novos);
    Renumera();
  }

protected:
  TItem* Append() { return Insert(Count()); }

private:
  void Renumera() {
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = int(i);
  }
  vcl::TComponent* owner_;
  std::vector<std::unique_ptr<TItem>> items_;
};

// The position-aware base of a collection item.
class TVXItemColecao : public vcl::TPersistent {
public:
  int Index() const { return index_; }
  // What the collection editor shows: "Item " and the position.
  vcl::String DisplayName() const { return "Item " + vcl::IntToStr(index_); }

private:
  template <class>
  friend class TVXColecao;
  int index_ = 0;
};
