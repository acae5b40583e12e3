object ArrowChartForm: TForm
  Width = 520
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 520
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Moves between sites'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.LabelStyle = lsNumbers
    BottomAxis.Minimum = -30
    BottomAxis.Maximum = 80
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Minimum = -30
    LeftAxis.Maximum = 70
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    Legend.TextStyle = tsCaption
    BottomAxis.Title.Text = 'East'
    LeftAxis.Title.Text = 'North'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Moves: TPXArrowChart
    Panel = ChartPanel1
    Caption = 'Moves'
    ArrowHeadSize = 8
    Pen.Width = 2
    Values = <
      item
        Caption = 'Research'
        Color = $00B47C1F
        X = 55.0
        Y = 5.0
        EndX = -20.0
        EndY = -20.0
      end
      item
        Caption = 'Manufacturing'
        Color = $000E7FFF
        X = 10.0
        Y = 10.0
        EndX = 20.0
        EndY = 30.0
      end
      item
        Caption = 'Marketing'
        Color = $002CA02C
        X = 30.0
        Y = -10.0
        EndX = 35.0
        EndY = 20.0
      end
      item
        Caption = 'Development'
        Color = $002827D6
        X = 40.0
        Y = 40.0
        EndX = 60.0
        EndY = 20.0
      end
      item
        Caption = 'Testing'
        Color = $00BD6794
        X = 50.0
        Y = 50.0
        EndX = 70.0
        EndY = 60.0
      end>
  end
end
