#include "vantrel/app/FileNames.h"

#include <algorithm>

namespace vantrel::app
{

namespace
{
QUrl withFileName(QUrl package, const QString& fileName)
{
  QString path = package.path();
  if (!path.endsWith(u'/'))
    path += u'/';
  package.setPath(path + fileName);
  return package;
}
} // namespace

QString pathExtension(const QUrl& url)
{
  QString path = url.path();
  while (path.endsWith(u'/'))
    path.chop(1);
  const QString name = path.mid(path.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot + 1);
}

FileExtensions parseFileExtension(const std::optional<QString>& text)
{
  if (!text)
    return FileExtensions::invalid;
  return fromRawValue<FileExtensions>(text->toLower()).value_or(FileExtensions::invalid);
}

bool file_extensions::isConvertibleAudioFile(const QUrl& url)
{
  return std::ranges::count(convertibleAudioFiles, parseFileExtension(pathExtension(url))) > 0;
}

bool ProjectFileNames::isKRVProject(const QUrl& url)
{
  return pathExtension(url) == fileExtension;
}

bool ProjectFileNames::isKRVBundle(const QUrl& url)
{
  return pathExtension(url) == bundleExtension;
}

bool ProjectFileNames::isKRVPresetBundle(const QUrl& url)
{
  return pathExtension(url) == presetBundleExtension;
}

QUrl ProjectFileUrls::songKrvURL(const QUrl& package)
{
  return withFileName(package, ProjectFileNames::defaultKRVFileName);
}

QUrl ProjectFileUrls::artworkURL(const QUrl& package)
{
  return withFileName(package, ProjectFileNames::defaultArtworkFileName);
}

QUrl ProjectFileUrls::viewDataJsonURL(const QUrl& package)
{
  return withFileName(package, ProjectFileNames::defaultViewDataFileName);
}

} // namespace vantrel::app
