-- Embedded personnel directory (dba_comum): employees, work units, órgãos and job titles, and
-- the tables of the older protocol system (Lumbra SG) that one report reads.
--
-- The objects live in schema dbo, as in the institution's SQL Server database. Schema public
-- holds same-named views and the person look-up function, so that the program's statements
-- reach them by plain names whatever the session's search_path; the database's search_path
-- (always/20_database.sql) also lists dbo.
-- Identifiers are lower case and unquoted: the SQL Server names (vw_Funcionario, pkProtocolo,
-- tblprotocoloRecebido ...) fold to them.

CREATE SCHEMA IF NOT EXISTS dbo;

CREATE TABLE dbo.tblorgao (
    intorgaoid integer PRIMARY KEY,
    strorgao varchar(150) NOT NULL
);

-- Work units; intunidadetrabalhoid is the application's sector id. intorganograma is the
-- organogram code that Lumbra SG protocols name as their destination (fkorgaodestino).
CREATE TABLE dbo.tblunidadetrabalho (
    intunidadetrabalhoid integer PRIMARY KEY,
    strunidadetrabalho varchar(150) NOT NULL,
    intorganograma integer UNIQUE,
    intorgaoid integer REFERENCES dbo.tblorgao
);
CREATE INDEX tblunidadetrabalho_intorgaoid_idx ON dbo.tblunidadetrabalho (intorgaoid);

CREATE TABLE dbo.tblcargo (
    intcargoid integer PRIMARY KEY,
    strcargo varchar(150) NOT NULL
);

CREATE TABLE dbo.tblfuncionario (
    intmatriculaid integer PRIMARY KEY,
    strfuncionario varchar(200) NOT NULL,
    intunidadetrabalhoid integer REFERENCES dbo.tblunidadetrabalho,
    intcargoid integer REFERENCES dbo.tblcargo,
    bolativo boolean NOT NULL DEFAULT true
);
CREATE INDEX tblfuncionario_unidade_idx ON dbo.tblfuncionario (intunidadetrabalhoid, strfuncionario);
CREATE INDEX tblfuncionario_intcargoid_idx ON dbo.tblfuncionario (intcargoid);

-- Active employees with their unit, órgão and job title.
CREATE VIEW dbo.vw_funcionario AS
SELECT f.intmatriculaid,
       f.strfuncionario,
       f.intunidadetrabalhoid,
       u.strunidadetrabalho,
       u.intorgaoid,
       c.strcargo
  FROM dbo.tblfuncionario f
  LEFT JOIN dbo.tblunidadetrabalho u ON u.intunidadetrabalhoid = f.intunidadetrabalhoid
  LEFT JOIN dbo.tblcargo c ON c.intcargoid = f.intcargoid
 WHERE f.bolativo;

-- The personnel system's own employee view (read by the job-title variables as
-- "nirvo..vewfuncionario").
CREATE VIEW dbo.vewfuncionario AS
SELECT f.intmatriculaid,
       f.strfuncionario,
       f.intunidadetrabalhoid,
       u.strunidadetrabalho,
       u.intorgaoid,
       f.intcargoid,
       c.strcargo,
       f.bolativo
  FROM dbo.tblfuncionario f
  LEFT JOIN dbo.tblunidadetrabalho u ON u.intunidadetrabalhoid = f.intunidadetrabalhoid
  LEFT JOIN dbo.tblcargo c ON c.intcargoid = f.intcargoid;

-- Lumbra SG, the court's older protocol system.
CREATE TABLE dbo.tbltipodocumento (
    pktipodocumento integer PRIMARY KEY,
    txdescricao varchar(100) NOT NULL
);

-- pkprotocolo and fkmatricula are digits stored as text; fkorgaodestino is the destination's
-- organogram code as text; txgerarprocesso 1 = not to become a process.
CREATE TABLE dbo.tblprotocolo (
    pkprotocolo varchar(20) PRIMARY KEY,
    fktipodocumento integer REFERENCES dbo.tbltipodocumento,
    txnumerodocumento varchar(50),
    txemitente varchar(200),
    fkcomarca integer,
    fkorgaoorigem varchar(20),
    fkorgaodestino varchar(20),
    fkmatricula varchar(20),
    txresumo text,
    dtenvio timestamp,
    txassunto varchar(1),
    txgerarprocesso integer NOT NULL DEFAULT 0
);
CREATE INDEX tblprotocolo_destino_envio_idx ON dbo.tblprotocolo (fkorgaodestino, dtenvio);
CREATE INDEX tblprotocolo_fktipodocumento_idx ON dbo.tblprotocolo (fktipodocumento);

-- Lumbra SG protocols already registered as processes.
CREATE TABLE dbo.tblprotocolorecebido (
    pkprotocolo varchar(20) PRIMARY KEY
);

-- Plain names in schema public.
CREATE VIEW public.vw_funcionario AS SELECT * FROM dbo.vw_funcionario;
CREATE VIEW public.vewfuncionario AS SELECT * FROM dbo.vewfuncionario;
CREATE VIEW public.tblunidadetrabalho AS SELECT * FROM dbo.tblunidadetrabalho;
CREATE VIEW public.tblorgao AS SELECT * FROM dbo.tblorgao;
CREATE VIEW public.tblcargo AS SELECT * FROM dbo.tblcargo;
CREATE VIEW public.tblprotocolo AS SELECT * FROM dbo.tblprotocolo;
CREATE VIEW public.tbltipodocumento AS SELECT * FROM dbo.tbltipodocumento;
CREATE VIEW public.tblprotocolorecebido AS SELECT * FROM dbo.tblprotocolorecebido;
