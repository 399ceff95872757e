#include "gui/backgroundwork.h"

#include "base/errortext.h"
#include "base/parallel.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <new>
#include <system_error>

namespace kz {

BackgroundWork::BackgroundWork(const QString &startCaption, const QString &startName,
                               QWidget *parent)
    : QObject(parent)
{
    m_row = new QHBoxLayout;
    m_start = new QPushButton(startCaption, parent);
    m_start->setObjectName(startName);
    m_progress = new QProgressBar(parent);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"), parent);
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_cancelButton->setEnabled(false);
    m_row->addWidget(m_start);
    m_row->addWidget(m_progress, 1);
    m_row->addWidget(m_cancelButton);
    m_poll = new QTimer(this);
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, [this] { m_progress->setValue(m_permille.load()); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
}

BackgroundWork::~BackgroundWork()
{
    if (m_worker) {
        m_cancel = true;
        m_worker->wait();
        delete m_worker;
    }
}

void BackgroundWork::start(std::function<void(const Progress &)> job)
{
    if (m_worker)
        return;
    m_cancel = false;
    m_failure.clear();
    m_permille = 0;
    m_progress->setValue(0);
    m_worker = QThread::create([this, job = std::move(job)] {
        try {
            job([this](int permille) {
                m_permille = permille;
                return !m_cancel.load();
            });
        } catch (const std::bad_alloc &) {
            m_failure = errorText(OsError::OutOfMemory);
        } catch (const std::system_error &) {
            m_failure = threadsMissingText();
        }
    });
    connect(m_worker, &QThread::finished, this, &BackgroundWork::workFinished);
    m_cancelButton->setEnabled(true);
    m_poll->start();
    m_worker->start();
}

void BackgroundWork::showDone(bool done)
{
    m_progress->setValue(done ? 1000 : 0);
}

void BackgroundWork::workFinished()
{
    m_poll->stop();
    m_worker->deleteLater();
    m_worker = nullptr;
    m_cancelButton->setEnabled(false);
    emit finished();
}

} // namespace kz
