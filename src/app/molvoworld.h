#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <memory>
#include <vector>

#include "managers/exceptionhandler.h"
#include "managers/exceptionmanager.h"

// The application object: here its registry of exception handlers.
class MolvoWorld : public QObject {
  Q_OBJECT

 public:
  explicit MolvoWorld(QObject* parent = nullptr);
  ~MolvoWorld() override;

  // Builds the emergency handlers and registers them, in their fixed order.
  void setup_handlers();
  // "default" sets the default handler; any other name enters the registry.
  void registerHandler(QString name, ExceptionHandler* handler);

  QStringList handlerNames() const;
  ExceptionHandler* handler(const QString& name) const;
  ExceptionHandler* defaultHandler() const { return m_defaultHandler; }

 public slots:
  void processException(ExceptionManager::ExceptionInfo info);

 private slots:
  void emergencyOutcome(ExceptionHandler::ExceptionOutcome outcome);

 private:
  QList<QPair<QString, ExceptionHandler*>> m_handlers;
  ExceptionHandler* m_defaultHandler = nullptr;
  // Handlers keep pointers to the exceptions they were handed, so they live with us.
  std::vector<std::unique_ptr<Exception>> m_exceptions;
};
