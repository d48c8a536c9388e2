// Object and component model: ownership, names, tags and free notification.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/sysutils.h"

namespace vcl {

class TObject {
public:
  virtual ~TObject() = default;
  // The class name without namespaces ("TEdit"), as the run time's ClassName.
  virtual String ClassName() const;
};

class TComponent;
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TOperation { opInsert, opRemove };

// A component owns the components created with it as owner and frees them (last created first)
// when it is freed. Names are unique among the components of one owner, compared without case.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const String& Name() const { return name_; }
  // Raises Exception("Um componente com o nome X já existe") on a duplicate, and on an invalid identifier.
  virtual void SetName(const String& name);
  int Tag = 0;

  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int i) const { return components_.at(size_t(i)); }
  const std::vector<TComponent*>& ComponentList() const { return components_; }
  int ComponentIndex() const;
  // Case-insensitive search among the owned components; nullptr when absent.
  TComponent* FindComponent(std::string_view name) const;

  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);

  // After FreeNotification(c), this component's Notification(c, opRemove) runs when c is freed,
  // so that a reference to c can be cleared.
  void FreeNotification(TComponent* c);
  void RemoveFreeNotification(TComponent* c);
  bool Destroying() const { return destroying_; }

protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
  TComponent* owner_ = nullptr;
  String name_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> notifies_;  // both directions: who to tell, and who tells us
  bool destroying_ = false;
};

}  // namespace vcl
